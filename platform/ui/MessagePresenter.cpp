#include "platform/ui/MessagePresenter.h"

#include "platform/ui/QtMessagePresenter.h"

namespace {

MessagePresenter& qtPresenter()
{
    static QtMessagePresenter presenter;
    return presenter;
}

MessagePresenter* installed = nullptr;

} // namespace

MessagePresenter& MessagePresenter::current()
{
    return installed ? *installed : qtPresenter();
}

MessagePresenter* MessagePresenter::install(MessagePresenter* presenter)
{
    MessagePresenter* previous = &current();
    installed = presenter;
    return previous;
}

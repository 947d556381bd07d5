// Attachments of one process, each on its own thread, working on one database at once.

#include "platform/fb/tests/FbTestDatabase.h"

#include <QString>
#include <atomic>
#include <thread>

namespace {

TEST(FbThreads, AttachmentsOnTheirOwnThreadsInsertAndSelectAtOnce)
{
    fbtest::TempDatabases dbs;
    // With the worker number in the primary key, rows of different workers never collide.
    fb::Database setup = dbs.create({"create table log (worker integer not null, n integer not null,"
                                     " text varchar(20), primary key (worker, n))"});
    constexpr int kWorkers = 4;
    constexpr int kRows = 150;
    std::atomic<int> ready{0};
    // Each thread writes only its own element, so no lock is needed. The -1 tells a worker that
    // never got to its count from one that counted no rows.
    std::vector<std::string> failures(kWorkers);
    std::vector<int64_t> seen(kWorkers, -1);

    auto work = [&](int worker) {
        try {
            // Counted before anything that can fail, so a worker whose attach fails does not leave
            // the others spinning.
            ++ready;
            while (ready.load() < kWorkers)
                std::this_thread::yield();  // start together so the work overlaps
            fb::Database db = fb::Database::attach(dbs.params());
            for (int n = 0; n < kRows; ++n) {
                fb::Transaction tr = db.startTransaction();
                tr.execute("insert into log (worker, n, text) values (?, ?, ?)",
                           {int64_t(worker), int64_t(n), QStringLiteral("线程%1").arg(worker)});
                tr.commit();
                if (n % 10 == 0)
                    fbtest::selectAll(db, "select count(*) from log");
            }
            // Counts only this worker's rows, all committed by now, so the result does not depend
            // on how far the others are.
            seen[size_t(worker)] = std::get<int64_t>(
                fbtest::selectOne(db, "select count(*) from log where worker = ?", {int64_t(worker)}));
        } catch (const std::exception& e) {
            // An exception that left the thread function would end the whole process.
            failures[size_t(worker)] = e.what();
        }
    };
    std::vector<std::thread> threads;
    for (int w = 0; w < kWorkers; ++w)
        threads.emplace_back(work, w);
    // After the joins the vectors can be read without synchronisation.
    for (std::thread& t : threads)
        t.join();

    for (int w = 0; w < kWorkers; ++w) {
        EXPECT_EQ(failures[size_t(w)], "") << "worker " << w;
        EXPECT_EQ(seen[size_t(w)], kRows) << "worker " << w;
    }
    EXPECT_EQ(fbtest::selectOne(setup, "select count(*) from log"), FieldValue(int64_t(kWorkers * kRows)));
}

} // namespace

#pragma once
// The column presets: each fills a column set with the columns one kind of grid can have, in
// display order, and with the sort the grid starts with. A user's layout file is laid over the
// preset afterwards (TCols_qv::SetFromFile).
//
// A preset writes by position: element i of the set receives column i of the preset (field,
// caption, width 80, alignment, data kind, show and fill modes, decimals, read-only flag and,
// where the preset has one, the import flag); the set is cut or extended to the preset's length,
// and the order numbers (Xh) and the locked-column count are never touched. A preset with a sort
// makes it the single-column sort; one without leaves the set's sort as it is. Decimals that come
// from the settings are read when the preset runs, so a set follows a change of the settings
// only when its preset runs again.

#include "common/ColsQv.h"

#include <cstdint>
#include <optional>
#include <span>

struct TXtszInfo;

using TLbzdSetProcedure = void (*)(TCols_qv& LbzdVar);

// Where a column takes its decimals from: a fixed value, or one of the settings' decimals.
enum class TPresetDecimals : uint8_t { Fixed, DanJiaXiaoSu, SuLiangXiaoSu, JinEXiaoSu };

// Whether a preset writes a column's import flag, and which value; most presets leave it alone.
enum class TPresetImport : uint8_t { Kept, Off, On };

struct TPresetColumn {
    const char* DbZdm;
    const char* CxXsm;  // UTF-8
    TSuJuLeiXin_qv Sjlx = sjlxWb;
    TPresetDecimals Decimals = TPresetDecimals::Fixed;
    int FixedXsws = -1;  // the decimals when Decimals is Fixed
    TLieXianShiFangShi XSFS = lxsXianShi;
    TLieTianXieFangShi TXfs = ltxTianXie;
    bool SFZD = false;
    TPresetImport CanInport = TPresetImport::Kept;
    TAlignment Dqfs = taCenter;
};

struct TPresetSort {
    const char* Field;
    const char* Direction;  // "ASC" or "DESC"
};

struct TColPreset {
    const char* Name;  // the name of its procedure
    TLbzdSetProcedure Procedure;
    std::optional<TPresetSort> Sort;
    std::span<const TPresetColumn> Columns;
};

// Every preset, one per kind of grid.
std::span<const TColPreset> ColPresets();

// Fills the set as the preset says, with the decimals of these settings.
void ApplyColPreset(TCols_qv& LbzdVar, const TColPreset& preset, const TXtszInfo& settings);

// The presets as procedures; their decimals come from the session's XtszInfo.

// Account-set list of the account-set choice.
void DefColsZtxz(TCols_qv& LbzdVar);
// Basic data: goods, trading partners, employees.
void DefColsSpzl(TCols_qv& LbzdVar);
void DefColsWldwzl(TCols_qv& LbzdVar);
void DefColsYgzl(TCols_qv& LbzdVar);

// Documents: header (Zb) and lines (Cb) of each kind; other income and expense have one grid.
void DefColsXsdZb(TCols_qv& LbzdVar);
void DefColsXsdCb(TCols_qv& LbzdVar);
void DefColsXsThdZb(TCols_qv& LbzdVar);
void DefColsXsThdCb(TCols_qv& LbzdVar);
void DefColsCgdZb(TCols_qv& LbzdVar);
void DefColsCgdCb(TCols_qv& LbzdVar);
void DefColsCgThdZb(TCols_qv& LbzdVar);
void DefColsCgThdCb(TCols_qv& LbzdVar);
void DefColsSkdZb(TCols_qv& LbzdVar);
void DefColsSkdCb(TCols_qv& LbzdVar);
void DefColsFkdZb(TCols_qv& LbzdVar);
void DefColsFkdCb(TCols_qv& LbzdVar);
void DefColsSpCkdZb(TCols_qv& LbzdVar);
void DefColsSpCkdCb(TCols_qv& LbzdVar);
void DefColsSpRkdZb(TCols_qv& LbzdVar);
void DefColsSpRkdCb(TCols_qv& LbzdVar);
void DefColsCkPddZb(TCols_qv& LbzdVar);
void DefColsCkPddCb(TCols_qv& LbzdVar);
void DefColsSpCzdZb(TCols_qv& LbzdVar);
void DefColsSpCzdCb(TCols_qv& LbzdVar);
void DefColsSrdZb(TCols_qv& LbzdVar);
void DefColsZcdZb(TCols_qv& LbzdVar);

// Document pickers of receivable and payable documents.
void DefColsYsdjXz(TCols_qv& LbzdVar);
void DefColsYfdjXz(TCols_qv& LbzdVar);
// Reports: settlement reconciliations, balances, detail reports, goods in/out.
void DefColsYsJsdz(TCols_qv& LbzdVar);
void DefColsYfJsdz(TCols_qv& LbzdVar);
void DefColsYsYfTj(TCols_qv& LbzdVar);
void DefColsXsMxDz(TCols_qv& LbzdVar);
void DefColsCgMxDz(TCols_qv& LbzdVar);
void DefColsSkDjDz(TCols_qv& LbzdVar);
void DefColsFkDjDz(TCols_qv& LbzdVar);
void DefColsSpCrkTj(TCols_qv& LbzdVar);
// Charted statistics of receipts, payments, sales, purchases (by period, partner, handler) and
// of goods sales and purchases (by period, goods).
void DefColsSkQkTjAnSj(TCols_qv& LbzdVar);
void DefColsSkQkTjAnDw(TCols_qv& LbzdVar);
void DefColsSkQkTjAnJsr(TCols_qv& LbzdVar);
void DefColsFkQkTjAnSj(TCols_qv& LbzdVar);
void DefColsFkQkTjAnDw(TCols_qv& LbzdVar);
void DefColsFkQkTjAnJsr(TCols_qv& LbzdVar);
void DefColsSrQkTjAnSj(TCols_qv& LbzdVar);
void DefColsSrQkTjAnDw(TCols_qv& LbzdVar);
void DefColsSrQkTjAnJsr(TCols_qv& LbzdVar);
void DefColsZcQkTjAnSj(TCols_qv& LbzdVar);
void DefColsZcQkTjAnDw(TCols_qv& LbzdVar);
void DefColsZcQkTjAnJsr(TCols_qv& LbzdVar);
void DefColsSpXsQkTjAnSj(TCols_qv& LbzdVar);
void DefColsSpXsQkTjAnSp(TCols_qv& LbzdVar);
void DefColsSpCgQkTjAnSj(TCols_qv& LbzdVar);
void DefColsSpCgQkTjAnSp(TCols_qv& LbzdVar);
// Operating profit statement and stock balance report.
void DefColsYyllTj(TCols_qv& LbzdVar);
void DefColsSpjcbb(TCols_qv& LbzdVar);

-- Lifts an account-set database from version 1 to version 2. Each statement is committed by
-- itself, in this order.

-- ---- The basic-data lists: an index for each sort, both ways ----
-- The goods, partner and employee lists sort on a column and then on ID, in the direction of
-- that column, so that equal values keep one order on every page. An index on (column, ID) in
-- each direction lets the first page, the last page (read as the first of the other order) and
-- a title sort read about a page of records instead of sorting the whole table; the engine walks
-- an index only in its own direction. The descending indexes on the names alone are covered by
-- the new ones and go.
DROP INDEX IDX_SPZL_SPMC_DESC;
CREATE ASCENDING INDEX IDX_SPZL_SPMC_ID ON SPZL (SPMC, ID);
CREATE DESCENDING INDEX IDX_SPZL_SPMC_ID_DESC ON SPZL (SPMC, ID);
CREATE ASCENDING INDEX IDX_SPZL_XHGG_ID ON SPZL (XHGG, ID);
CREATE DESCENDING INDEX IDX_SPZL_XHGG_ID_DESC ON SPZL (XHGG, ID);
CREATE ASCENDING INDEX IDX_SPZL_DW_ID ON SPZL (DW, ID);
CREATE DESCENDING INDEX IDX_SPZL_DW_ID_DESC ON SPZL (DW, ID);
CREATE ASCENDING INDEX IDX_SPZL_JJ_ID ON SPZL (JJ, ID);
CREATE DESCENDING INDEX IDX_SPZL_JJ_ID_DESC ON SPZL (JJ, ID);
CREATE ASCENDING INDEX IDX_SPZL_SJ_ID ON SPZL (SJ, ID);
CREATE DESCENDING INDEX IDX_SPZL_SJ_ID_DESC ON SPZL (SJ, ID);
CREATE ASCENDING INDEX IDX_SPZL_BZ_ID ON SPZL (BZ, ID);
CREATE DESCENDING INDEX IDX_SPZL_BZ_ID_DESC ON SPZL (BZ, ID);
CREATE ASCENDING INDEX IDX_SPZL_JM_ID ON SPZL (JM, ID);
CREATE DESCENDING INDEX IDX_SPZL_JM_ID_DESC ON SPZL (JM, ID);
CREATE ASCENDING INDEX IDX_SPZL_KCS_ID ON SPZL (KCS, ID);
CREATE DESCENDING INDEX IDX_SPZL_KCS_ID_DESC ON SPZL (KCS, ID);
DROP INDEX IDX_WLDWZL_DWMC_DESC;
CREATE ASCENDING INDEX IDX_WLDWZL_DWMC_ID ON WLDWZL (DWMC, ID);
CREATE DESCENDING INDEX IDX_WLDWZL_DWMC_ID_DESC ON WLDWZL (DWMC, ID);
DROP INDEX IDX_YGZL_YGXM_DESC;
CREATE ASCENDING INDEX IDX_YGZL_YGXM_ID ON YGZL (YGXM, ID);
CREATE DESCENDING INDEX IDX_YGZL_YGXM_ID_DESC ON YGZL (YGXM, ID);
-- ---- end of the basic-data list indexes ----

-- ---- The kind index of the header tables that hold several kinds ----
-- XSDZB holds kinds 4, 5 and 6 and CGDZB kinds 1, 2 and 3. A document list counts its kind from
-- the table; with this index the other kinds' documents are found without reading every record,
-- and a kind with few documents is counted and paged without walking the others.
-- The index is on DJLX + 0, so that only the list's counts, which name that expression, use it:
-- on the column the engine took it for the goods-line views too, and the profit procedure's
-- per-goods sums walked every header of the kinds instead of the goods' lines.
CREATE INDEX IDX_XSDZB_DJLX ON XSDZB COMPUTED BY (DJLX + 0);
CREATE INDEX IDX_CGDZB_DJLX ON CGDZB COMPUTED BY (DJLX + 0);
-- ---- end of the kind indexes ----

update VERSION_NUMBER set VER_NO = 2;

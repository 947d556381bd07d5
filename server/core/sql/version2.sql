-- Lifts an account-set database from version 1 to version 2.
-- Each statement is committed by itself, in this order.

-- ---- The kind index of the header tables that hold several kinds ----
-- XSDZB holds kinds 4, 5 and 6 and CGDZB kinds 1, 2 and 3. A document list counts its kind from
-- the table; with this index the other kinds' documents are found without reading every record,
-- and a kind with few documents is counted and paged without walking the others.
CREATE INDEX IDX_XSDZB_DJLX ON XSDZB (DJLX);
CREATE INDEX IDX_CGDZB_DJLX ON CGDZB (DJLX);

UPDATE VERSION_NUMBER SET VER_NO = 2;

-- The account-set list database ("main.mdb") of the server: one ZTLB row per account set, and the
-- management password in the single ZTGLMM row (inserted by the builder from the installation's
-- setting, not here).

-- ZTDIR: the set's folder under the data path, letters and digits, stored in lower case.
CREATE TABLE ZTLB (
  ZTM VARCHAR(50) NOT NULL,
  ZTDIR VARCHAR(50) NOT NULL,
  BZ VARCHAR(200),
  JLRQ TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
  CONSTRAINT PK_ZTLB PRIMARY KEY (ZTDIR),
  CONSTRAINT UNQ_ZTLB_ZTM UNIQUE (ZTM)
);

CREATE TABLE ZTGLMM (
  MM VARCHAR(100)
);

/* Interpretation texts, one row per language, section and factor.
   The database has no default character set (NONE): texts are stored as
   their 8-bit bytes. The table name is the default of the settings. */
CREATE TABLE ANALYSIS (
  LANGUAGE  INTEGER NOT NULL,
  SECTION   INTEGER NOT NULL,
  TYP       INTEGER NOT NULL,
  PLANET1   INTEGER NOT NULL,
  PLANET2   INTEGER NOT NULL,
  ASPECT    INTEGER NOT NULL,
  TEXT      BLOB SUB_TYPE TEXT,
  CONSTRAINT PK_ANALYSIS PRIMARY KEY (LANGUAGE, SECTION, TYP, PLANET1, PLANET2, ASPECT)
);
CREATE UNIQUE INDEX MAIN ON ANALYSIS (LANGUAGE, SECTION, TYP, PLANET1, PLANET2, ASPECT);

COMMIT;

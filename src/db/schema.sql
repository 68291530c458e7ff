-- The Korvane database: sixteen tables. Column order matters where the program
-- inserts a row without naming its columns, so keep each table's order as it is.
--
-- Numeric keys and references are 16-bit signed whole numbers; measures are REAL;
-- the sampling date is ISO text (YYYY-MM-DD). STRICT tables refuse a text that is
-- not a number in a numeric column. Text columns compare without regard to letter
-- case (the program installs a Unicode-aware NOCASE on every connection), and carry
-- no index, so a tool using SQLite's ASCII-only NOCASE can never misorder an index.

CREATE TABLE korvane_user (
    login  TEXT COLLATE NOCASE,
    passwd TEXT COLLATE NOCASE,  -- an argon2id hash, never the password itself
    uname  TEXT COLLATE NOCASE
) STRICT;

CREATE TABLE state (
    stateid   INTEGER PRIMARY KEY CHECK (stateid BETWEEN -32768 AND 32767),
    statename TEXT COLLATE NOCASE
) STRICT;

CREATE TABLE samplingport (
    samplingid   INTEGER PRIMARY KEY CHECK (samplingid BETWEEN -32768 AND 32767),
    samplingname TEXT COLLATE NOCASE,
    stateid      INTEGER CHECK (stateid BETWEEN -32768 AND 32767)
) STRICT;

CREATE TABLE vessel (
    vesselname   TEXT COLLATE NOCASE,
    vesselid     TEXT COLLATE NOCASE,
    flagstate    TEXT COLLATE NOCASE,
    enginetype   TEXT COLLATE NOCASE,
    enginepower  REAL,
    vesselsize   REAL,
    vessellength REAL,
    gear         INTEGER CHECK (gear BETWEEN -32768 AND 32767),
    meshsize     TEXT COLLATE NOCASE,
    netlength    TEXT COLLATE NOCASE,
    netwidth     TEXT COLLATE NOCASE
) STRICT;

CREATE TABLE fishing_area (
    aname   TEXT COLLATE NOCASE,
    describ TEXT COLLATE NOCASE
) STRICT;

CREATE TABLE Fishing_gear (
    gearid INTEGER PRIMARY KEY CHECK (gearid BETWEEN -32768 AND 32767),
    guname TEXT COLLATE NOCASE
) STRICT;

CREATE TABLE Fishing_method (
    methodid   INTEGER PRIMARY KEY CHECK (methodid BETWEEN -32768 AND 32767),
    methodname TEXT COLLATE NOCASE,
    gearid     INTEGER CHECK (gearid BETWEEN -32768 AND 32767)
) STRICT;

CREATE TABLE fish (
    fishno        INTEGER PRIMARY KEY CHECK (fishno BETWEEN -32768 AND 32767),
    family        TEXT COLLATE NOCASE,
    genus         TEXT COLLATE NOCASE,
    fishname      TEXT COLLATE NOCASE,
    common_name   TEXT COLLATE NOCASE,
    classinterval REAL DEFAULT 0
) STRICT;

CREATE TABLE fishoperation (
    optid          INTEGER PRIMARY KEY CHECK (optid BETWEEN -32768 AND 32767),
    portid         INTEGER CHECK (portid BETWEEN -32768 AND 32767),
    interviewer    TEXT COLLATE NOCASE,
    optdate        TEXT CHECK (optdate IS NULL OR optdate IS date(optdate)),
    fishing_method INTEGER CHECK (fishing_method BETWEEN -32768 AND 32767),
    lat_dec        REAL,
    lat_min        REAL,
    lon_dec        REAL,
    lon_min        REAL,
    bdepth         REAL,
    fdepth         REAL,
    fishingtime    TEXT COLLATE NOCASE,
    nohaul         REAL,
    dulation       REAL,
    estotal        REAL,
    note           TEXT COLLATE NOCASE,
    vesselid       TEXT COLLATE NOCASE,
    areaid         TEXT COLLATE NOCASE
) STRICT;

CREATE TABLE group_main (
    groupid       INTEGER CHECK (groupid BETWEEN -32768 AND 32767),
    optid         INTEGER CHECK (optid BETWEEN -32768 AND 32767),
    groupname     TEXT COLLATE NOCASE,
    totalsampling REAL,
    PRIMARY KEY (optid, groupid)
) STRICT;

CREATE TABLE group_composition (
    optid       INTEGER CHECK (optid BETWEEN -32768 AND 32767),
    spid        INTEGER CHECK (spid BETWEEN -32768 AND 32767),
    groupid     INTEGER CHECK (groupid BETWEEN -32768 AND 32767),
    totalweight REAL,
    estotal     REAL,
    PRIMARY KEY (optid, groupid, spid)
) STRICT;

CREATE TABLE length (
    optid  INTEGER CHECK (optid BETWEEN -32768 AND 32767),
    spid   INTEGER CHECK (spid BETWEEN -32768 AND 32767),
    weight REAL,
    PRIMARY KEY (optid, spid)
) STRICT;

CREATE TABLE length_detail (
    optid      INTEGER CHECK (optid BETWEEN -32768 AND 32767),
    spid       INTEGER CHECK (spid BETWEEN -32768 AND 32767),
    lower1     REAL,
    upper1     REAL,
    midlength1 REAL,
    frequency1 REAL,
    PRIMARY KEY (optid, spid, lower1)
) STRICT;

CREATE TABLE gonad (
    optid     INTEGER CHECK (optid BETWEEN -32768 AND 32767),
    spid      INTEGER CHECK (spid BETWEEN -32768 AND 32767),
    samplingw REAL,
    PRIMARY KEY (optid, spid)
) STRICT;

CREATE TABLE gonad_detail (
    optid      INTEGER CHECK (optid BETWEEN -32768 AND 32767),
    spid       INTEGER CHECK (spid BETWEEN -32768 AND 32767),
    samplingno INTEGER CHECK (samplingno BETWEEN -32768 AND 32767),
    tl         REAL,
    bl         REAL,
    fl         REAL,
    sl         REAL,
    bw         REAL,
    sex        TEXT COLLATE NOCASE,
    stage      INTEGER CHECK (stage BETWEEN -32768 AND 32767),
    gw         REAL,
    gsi        REAL,
    PRIMARY KEY (optid, spid, samplingno)
) STRICT;

CREATE TABLE gonad_stage (
    stageid   INTEGER PRIMARY KEY CHECK (stageid BETWEEN -32768 AND 32767),
    stagename TEXT COLLATE NOCASE
) STRICT;

-- Indexes on the numbers and dates that searches, reports and in-use checks
-- filter and join on. Text columns keep none (see above).
CREATE INDEX fishoperation_optdate ON fishoperation (optdate);
CREATE INDEX fishoperation_portid ON fishoperation (portid);
CREATE INDEX fishoperation_fishing_method ON fishoperation (fishing_method);
CREATE INDEX samplingport_stateid ON samplingport (stateid);
CREATE INDEX Fishing_method_gearid ON Fishing_method (gearid);
CREATE INDEX group_composition_spid ON group_composition (spid, optid);
CREATE INDEX length_spid ON length (spid, optid);
CREATE INDEX length_detail_spid ON length_detail (spid, optid);
CREATE INDEX gonad_spid ON gonad (spid, optid);
CREATE INDEX gonad_detail_spid ON gonad_detail (spid, optid);

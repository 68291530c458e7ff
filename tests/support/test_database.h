#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <QVariantList>

#include "db/connection.h"

// A fresh database for one test, made by the program's own setup code in a
// temporary folder; every window the test opens connects to it.
class TestDatabase {
public:
    static const QString password; // the Administrator's password in every test database

    TestDatabase();
    ~TestDatabase();

    QString path() const { return path_; }

    // Seeding and checking, on a connection of the test's own.
    void exec(const QString& sql, const QVariantList& params = {});
    db::Rows rows(const QString& sql, const QVariantList& params = {});
    QVariant value(const QString& sql, const QVariantList& params = {});
    // Each row of a read as its columns joined by "|".
    QStringList texts(const QString& sql, const QVariantList& params = {});
    // The same, with a NULL field read as "NULL", to tell it from an empty text.
    QStringList textsShowingNulls(const QString& sql, const QVariantList& params = {});

private:
    QStringList joinedRows(const QString& sql, const QVariantList& params, const QString& nullText);

    QTemporaryDir dir_;
    QString path_;
    db::Connection connection_{QStringLiteral("test-database")};
};

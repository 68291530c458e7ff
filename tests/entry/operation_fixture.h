#pragma once

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

#include "entry/operation_entry.h"
#include "shell/main_window.h"
#include "shell/module1.h"
#include "support/program_fixture.h"

// A few states with ports, vessels, gears with methods and areas to pick from.
inline void seedOperationReferences(TestDatabase& database)
{
    database.exec(QStringLiteral("insert into state values (1, 'Kien Giang'), (2, 'Đà Nẵng'), (3, 'Ca Mau')"));
    database.exec(
        QStringLiteral("insert into samplingport values (1, 'Rach Gia', 1), (2, 'Ha Tien', 1), (3, 'Thọ Quang', 2)"));
    database.exec(QStringLiteral("insert into vessel (vesselname, vesselid) values ('Thanh Dat 01', 'KG-9001'), "
                                 "('Bien Xanh', 'DNa-123'), ('No Register', NULL)"));
    database.exec(QStringLiteral("insert into Fishing_gear values (1, 'Trawl'), (2, 'Gill net'), (3, 'Unused gear')"));
    database.exec(QStringLiteral("insert into Fishing_method values (1, 'Pair trawl', 1), (2, 'Single trawl', 1), "
                                 "(3, 'Drift gill net', 2)"));
    database.exec(QStringLiteral(
        "insert into fishing_area (aname, describ) values ('B2', 'Central coast'), ('A1', 'Gulf of Thailand')"));
}

// Every box of the fishing operation window filled with a valid operation of
// those rows (vessel "Thanh Dat 01", state "Kien Giang", port "Rach Gia").
inline void fillValidOperation(const UiDriver& ui)
{
    ui.pick(QStringLiteral("DataCombo1"), QStringLiteral("Thanh Dat 01"));
    ui.pick(QStringLiteral("DataCombo2"), QStringLiteral("Trawl"));
    ui.pick(QStringLiteral("DataCombo5"), QStringLiteral("Pair trawl"));
    ui.pick(QStringLiteral("carea"), QStringLiteral("A1"));
    ui.pick(QStringLiteral("cstate"), QStringLiteral("Kien Giang"));
    ui.pick(QStringLiteral("comboport"), QStringLiteral("Rach Gia"));
    ui.type(QStringLiteral("Text7"), QStringLiteral("9"));
    ui.type(QStringLiteral("Text8"), QStringLiteral("30"));
    ui.type(QStringLiteral("Text10"), QStringLiteral("104"));
    ui.type(QStringLiteral("Text11"), QStringLiteral("15"));
    ui.type(QStringLiteral("Text3"), QStringLiteral("40"));
    ui.type(QStringLiteral("Text13"), QStringLiteral("35.5"));
    ui.type(QStringLiteral("Text14"), QStringLiteral("3"));
    ui.type(QStringLiteral("Text15"), QStringLiteral("2"));
    ui.type(QStringLiteral("Text16"), QStringLiteral("1200"));
}

// The fishing operation window opened from the main window's toolbar, over a
// database with a few states, ports, vessels, gears, methods and areas.
class OperationFixture : public ProgramFixture {
public:
    OperationFixture()
    {
        Module1::curuname = QStringLiteral("Trần Văn Bảo");
        Module1::curoptid = 0;
    }

    void seed() { seedOperationReferences(database); }

    // Opens the window the way the user does: toolbar button 2.
    Add* open()
    {
        window = openFromToolbar<Add>(2);
        return window;
    }

    // Every box filled with a valid operation.
    void fillValid() { fillValidOperation(*ui); }

    int operations() { return database.value(QStringLiteral("select count(*) from fishoperation")).toInt(); }

    Add* window = nullptr;
};

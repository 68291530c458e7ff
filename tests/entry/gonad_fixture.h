#pragma once

#include <QComboBox>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "entry/gonad_entry.h"
#include "platform/flex_grid.h"
#include "shell/main_window.h"
#include "shell/module1.h"
#include "support/program_fixture.h"

// The gonad maturity window opened from the main window's toolbar, over a
// database with one operation whose composition holds two species (one of them
// in two groups).
class GonadFixture : public ProgramFixture {
public:
    GonadFixture()
    {
        database.exec(QStringLiteral("insert into state values (1, 'Kien Giang')"));
        database.exec(QStringLiteral("insert into samplingport values (1, 'Rach Gia', 1)"));
        database.exec(QStringLiteral("insert into vessel (vesselname, vesselid) values ('Thanh Dat 01', 'KG-9001')"));
        database.exec(QStringLiteral("insert into Fishing_gear values (1, 'Trawl')"));
        database.exec(QStringLiteral("insert into Fishing_method values (1, 'Pair trawl', 1)"));
        database.exec(QStringLiteral("insert into fishing_area (aname, describ) values ('A1', 'Gulf of Thailand')"));
        database.exec(QStringLiteral("insert into fishoperation (optid, portid, interviewer, optdate, fishing_method, "
                                     "lat_dec, lat_min, lon_dec, lon_min, vesselid, areaid) values (1, 1, 'Bao', "
                                     "'2026-03-14', 1, 9, 30, 104, 15, 'Thanh Dat 01', 'A1')"));
        database.exec(QStringLiteral("insert into fish (fishno, family, genus, fishname) values (7, 'Nemipteridae', "
                                     "'Nemipterus', 'japonicus'), (8, 'Lutjanidae', 'Lutjanus', 'vitta')"));
        database.exec(QStringLiteral("insert into group_main values (1, 1, 'Single species', 5), (2, 1, 'Mixed', 9)"));
        database.exec(
            QStringLiteral("insert into group_composition values (1, 8, 1, 5, 5), (1, 7, 2, 3, 6), (1, 8, 2, 1, 2)"));
        Module1::curoptid = 0;
    }

    ~GonadFixture() { Module1::curoptid = 0; }

    // Opens the window the way the user does: toolbar button 5. With a
    // handed-over operation it shows at once; otherwise it is found by state.
    Form3* open(qint16 handedOver = 1)
    {
        Module1::curoptid = handedOver;
        window = openFromToolbar<Form3>(5);
        if (handedOver == 0) {
            auto* criterion = ui->find<QComboBox>(QStringLiteral("Combo1"));
            criterion->setCurrentIndex(0);
            emit criterion->activated(0);
            ui->pick(QStringLiteral("DataCombo2"), QStringLiteral("Kien Giang"));
            ui->click(QStringLiteral("Command7"));
        }
        return window;
    }

    platform::FlexGrid* grid() const { return ui->find<platform::FlexGrid>(QStringLiteral("MSHFlexGrid1")); }
    QPushButton* button(const QString& name) const { return ui->find<QPushButton>(name); }

    void pickSpecies(const QString& species = QStringLiteral("Nemipterus japonicus"))
    {
        ui->pick(QStringLiteral("DataCombo1"), species);
    }

    // Types one fish and presses NEXT>>, answering Yes to the question. Sex and
    // stage stay as they are unless given.
    void addFish(const QStringList& measures, const QString& sexText = {}, const QString& stageText = {})
    {
        const char* boxes[] = {"tl", "bl", "fl", "sl", "bw", "gw"};
        for (int i = 0; i < 6; ++i)
            ui->type(QString::fromLatin1(boxes[i]), measures.value(i));
        if (!sexText.isEmpty()) {
            auto* sexList = ui->find<QComboBox>(QStringLiteral("sex"));
            sexList->setCurrentIndex(sexList->findText(sexText));
        }
        if (!stageText.isEmpty())
            ui->pick(QStringLiteral("stage"), stageText);
        prompter.answerYes();
        ui->click(QStringLiteral("Command6"));
    }

    // Picks the species and starts entering fish.
    void startSampling()
    {
        pickSpecies();
        ui->click(QStringLiteral("Command4"));
    }

    // A file in the test's own folder.
    QString writeFile(const QByteArray& content, const QString& name = QStringLiteral("fish.txt"))
    {
        const QString path = files.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", qPrintable(path));
        file.write(content);
        return path;
    }

    // IMPORT with the file chosen in the Open dialog.
    void import(const QString& path)
    {
        prompter.answerOpenFile(path);
        ui->click(QStringLiteral("Command5"));
    }

    int count(const QString& table) { return database.value(QStringLiteral("select count(*) from ") + table).toInt(); }

    QTemporaryDir files;
    Form3* window = nullptr;
};

#pragma once

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "entry/length_entry.h"
#include "length_rows.h"
#include "operation_fixture.h"
#include "platform/flex_grid.h"

// The length frequency window opened from toolbar button 4, over two stored
// operations whose composition holds three species: "Decapterus maruadsi" with
// a class interval of 5, "Nemipterus hexodon" with 2.5 and "Rastrelliger
// kanagurta" with none yet (0).
class LengthFixture {
public:
    LengthFixture()
    {
        base.seed();
        base.database.exec(QStringLiteral(
            "insert into fishoperation values (1, 1, 'Bao', '2026-03-14', 1, 9, 30, 104, 15, 40, 35.5, 'Day', 3, 2, "
            "1200, 'first', 'Thanh Dat 01', 'A1'), (2, 1, 'Bao', '2026-03-15', 1, 9, 30, 104, 15, 40, 35.5, 'Day', "
            "3, 2, 800, 'second', 'Thanh Dat 01', 'A1')"));
        base.database.exec(QStringLiteral(
            "insert into fish (fishno, family, genus, fishname, classinterval) values "
            "(1, 'Scombridae', 'Rastrelliger', 'kanagurta', 0), (2, 'Carangidae', 'Decapterus', 'maruadsi', 5), "
            "(3, 'Nemipteridae', 'Nemipterus', 'hexodon', 2.5)"));
        base.database.exec(QStringLiteral("insert into group_composition values (1, 1, 1, 10, 10), "
                                          "(1, 2, 1, 5, 5), (1, 3, 2, 2, 8), (1, 2, 2, 1, 4), (2, 1, 1, 3, 3)"));
    }

    // Opens the window the way the user does, with `handedOver` as the operation
    // saved last in the entry window (0: none).
    Form4* open(qint16 handedOver = 1)
    {
        Module1::curoptid = handedOver;
        window = base.shown.openFromToolbar<Form4>(4);
        ui = std::make_unique<UiDriver>(window);
        return window;
    }

    platform::FlexGrid* grid() const { return ui->find<platform::FlexGrid>(QStringLiteral("MSHFlexGrid2")); }

    // A grid row as "lower|upper|mid|frequency".
    QString row(int row) const { return ui->gridTexts(QStringLiteral("MSHFlexGrid2")).value(row); }

    QString label9() const { return ui->find<QLabel>(QStringLiteral("Label9"))->text(); }
    QWidget* widget(const char* name) const { return ui->find<QWidget>(QString::fromLatin1(name)); }

    // Chooses the species and types the boxes, then presses START INPUT>>.
    void start(const QString& species, const QString& weight, const QString& lower, const QString& interval = {})
    {
        ui->pick(QStringLiteral("DataCombo1"), species);
        if (!interval.isNull())
            ui->type(QStringLiteral("Text3"), interval);
        ui->type(QStringLiteral("Text1"), weight);
        ui->type(QStringLiteral("Text2"), lower);
        ui->click(QStringLiteral("Command4"));
    }

    // Types a frequency and presses Enter.
    void enter(const QString& frequency)
    {
        ui->type(QStringLiteral("Text4"), frequency);
        QTest::keyClick(ui->box(QStringLiteral("Text4")), Qt::Key_Return);
    }

    // Ends the entry with FINISH, then SAVE answered Yes.
    void finishAndSave()
    {
        ui->click(QStringLiteral("Command1"));
        prompter().answerYes();
        ui->click(QStringLiteral("Command2"));
    }

    QStringList storedClasses(int optid, int spid) { return ::storedClasses(base.database, optid, spid); }

    // Finds the operations by a criterion and a value, as the user does on the picker's tab.
    void search(const QString& criterion, const QString& value)
    {
        auto* criteria = ui->find<QComboBox>(QStringLiteral("Combo1"));
        criteria->setCurrentIndex(criteria->findText(criterion));
        emit criteria->activated(criteria->currentIndex());
        if (!value.isEmpty()) {
            ui->pick(QStringLiteral("DataCombo2"), value);
            ui->click(QStringLiteral("Command7"));
        }
    }

    int lengthRows() { return base.database.value(QStringLiteral("select count(*) from length")).toInt(); }
    int classRows() { return base.database.value(QStringLiteral("select count(*) from length_detail")).toInt(); }

    ScriptedPrompter& prompter() { return base.prompter; }

    OperationFixture base;
    Form4* window = nullptr;
    std::unique_ptr<UiDriver> ui;
};

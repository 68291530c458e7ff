#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "entry/composition_entry.h"
#include "operation_fixture.h"
#include "platform/bound_grid.h"
#include "platform/flex_grid.h"
#include "platform/record_navigator.h"

// The species composition window opened from the main window's toolbar, over
// the fishing operation fixture's reference rows, a few species and three
// operations (number 3's area is missing: it is stored but never shown).
class CompositionFixture : public OperationFixture {
public:
    CompositionFixture()
    {
        seed();
        database.exec(QStringLiteral(
            "insert into fish (fishno, family, genus, fishname) values (0, 'None', 'No', 'species'), "
            "(5, 'Scombridae', 'Rastrelliger', 'kanagurta'), (1, 'Lutjanidae', 'Lutjanus', 'russellii'), "
            "(2, 'Nemipteridae', 'Nemipterus', 'japonicus'), (3, 'Serranidae', 'Epinephelus', 'coioides'), "
            "(4, 'Epinephelidae', 'Epinephelus', 'coioides')"));
        const QString operation =
            QStringLiteral("insert into fishoperation values (?, ?, 'Trần Văn Bảo', '2026-03-14', ?, 9, 30, 104, 15, "
                           "40, 35.5, 'Day', 3, 2, 1200, '', ?, ?)");
        database.exec(operation, {1, 1, 1, QStringLiteral("Thanh Dat 01"), QStringLiteral("A1")});
        database.exec(operation, {2, 3, 3, QStringLiteral("Bien Xanh"), QStringLiteral("B2")});
        database.exec(operation, {3, 1, 1, QStringLiteral("Thanh Dat 01"), QStringLiteral("Z9")});
    }

    // Opens the window the way the user does: toolbar button 3, with the
    // operation saved last handed over (0: none).
    Form10* openComposition(qint16 handedOver)
    {
        Module1::curoptid = handedOver;
        composition = openFromToolbar<Form10>(3);
        return composition;
    }

    // Finds the operations of a state with the picker.
    void searchState(const QString& state)
    {
        auto* combo = ui->find<QComboBox>(QStringLiteral("Combo1"));
        combo->setCurrentIndex(0);
        emit combo->activated(0);
        ui->pick(QStringLiteral("DataCombo1"), state);
        ui->click(QStringLiteral("Command1"));
    }

    void addSingle(const QString& species, const QString& weight)
    {
        ui->pick(QStringLiteral("DataCombo4"), species);
        ui->type(QStringLiteral("Text17"), weight);
        ui->click(QStringLiteral("Command3"));
    }

    // One ADD to the sampling-group entry.
    void enter(const QString& species, const QString& weight)
    {
        ui->pick(QStringLiteral("DataCombo3"), species);
        ui->type(QStringLiteral("Text2"), weight);
        ui->click(QStringLiteral("Command4"));
    }

    // A sampling group typed and entered, up to SAVE.
    void enterGroup(const QString& name, const QString& total, const QList<QPair<QString, QString>>& species)
    {
        ui->type(QStringLiteral("Text9"), name);
        ui->type(QStringLiteral("Text12"), total);
        for (const auto& one : species)
            enter(one.first, one.second);
    }

    void saveGroup(bool yes = true)
    {
        yes ? prompter.answerYes() : prompter.answerNo();
        ui->click(QStringLiteral("Command6"));
    }

    QStringList compositionRows()
    {
        return database.textsShowingNulls(
            QStringLiteral("select optid, spid, groupid, totalweight, estotal from group_composition "
                           "order by optid, groupid, spid"));
    }
    QStringList groupRows()
    {
        return database.textsShowingNulls(
            QStringLiteral("select groupid, optid, groupname, totalsampling from group_main order by optid, groupid"));
    }

    platform::FlexGrid* flex(const char* name) { return ui->find<platform::FlexGrid>(QString::fromLatin1(name)); }
    platform::BoundGrid* bound(const char* name) { return ui->find<platform::BoundGrid>(QString::fromLatin1(name)); }
    platform::RecordNavigator* navigator(const char* name)
    {
        return ui->find<platform::RecordNavigator>(QString::fromLatin1(name));
    }
    bool enabled(const char* name) { return ui->find<QWidget>(QString::fromLatin1(name))->isEnabled(); }
    QString label(const char* name) { return ui->find<QLabel>(QString::fromLatin1(name))->text(); }

    Form10* composition = nullptr;
};

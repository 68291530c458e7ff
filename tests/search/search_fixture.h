#pragma once

#include <QtTest>

#include "platform/flex_grid.h"
#include "platform/record_navigator.h"
#include "sample_rows.h"
#include "search/search_window.h"
#include "shell/main_window.h"
#include "support/program_fixture.h"

// Digits grouped by commas while the test object lives, so that "1,000" is a
// number for the system's parser.
struct GroupedDigits {
    GroupedDigits() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~GroupedDigits() { QLocale::setDefault(QLocale::c()); }
};

// The search window opened from "Main Menu" > "Search", over a database of six
// operations, two of them with a reference row missing, and samples of
// operation 1.
class SearchFixture : public ProgramFixture {
public:
    enum Criterion { State, Port, Area, Vessel, Gear };

    void seed()
    {
        database.exec(QStringLiteral("insert into state values (1, 'Kien Giang'), (2, 'Đà Nẵng')"));
        // Two ports of one name in different states.
        database.exec(QStringLiteral(
            "insert into samplingport values (1, 'Rach Gia', 1), (2, 'Cua Song', 1), (3, 'Cua Song', 2)"));
        // "Sea's Pride" and "Beta" share a register id.
        database.exec(QStringLiteral("insert into vessel (vesselname, vesselid) values ('Thanh Dat 01', 'KG-9001'), "
                                     "('Sea''s Pride', 'KG-1'), ('Beta', 'KG-1')"));
        database.exec(
            QStringLiteral("insert into Fishing_gear values (1, 'Trawl'), (2, 'Gill net'), (3, 'Unused gear')"));
        database.exec(QStringLiteral("insert into Fishing_method values (1, 'Pair trawl', 1), (2, 'Single trawl', 1), "
                                     "(3, 'Drift gill net', 2)"));
        database.exec(QStringLiteral("insert into fishing_area values ('A1', 'Gulf of Thailand'), "
                                     "('B''2', 'Sea''s coast')"));
        database.exec(QStringLiteral(
            "insert into fish (fishno, family, genus, fishname, classinterval) values "
            "(1, 'Lutjanidae', 'Lutjanus', 'russellii', 2), (2, 'Nemipteridae', 'Nemipterus', 'japonicus', 5), "
            "(3, 'Clupeidae', 'Sardinella', 'gibbosa', 0), (4, 'Carangidae', 'Decapterus', 'maruadsi', 2)"));

        sample_rows::addOperation(database, 1);
        operation(2, 2, 2, QStringLiteral("Sea's Pride"), QStringLiteral("B'2"), QStringLiteral("Day and Night"));
        operation(3, 3, 3, QStringLiteral("Beta"), QStringLiteral("A1"), QStringLiteral("Day"));
        operation(4, 1, 1, QStringLiteral("No such vessel"), QStringLiteral("A1"), QStringLiteral("Day"));
        operation(5, 1, 1, QStringLiteral("Thanh Dat 01"), QStringLiteral("Z9"), QStringLiteral("Day"));
        operation(6, 1, 2, QStringLiteral("Beta"), QStringLiteral("B'2"), QStringLiteral("Day"));
    }

    void operation(int optid, int port, int method, const QString& vessel, const QString& area, const QString& time)
    {
        database.exec(QStringLiteral("insert into fishoperation values (?, ?, 'Hoa', '2024-04-01', ?, 10, 5, 105, 20, "
                                     "30, 12, ?, 1, 1, 500, '', ?, ?)"),
                      {optid, port, method, time, vessel, area});
    }

    // Samples of operation 1: the single species group and one sampling group,
    // length samples of two species, gonad samples of two species.
    void seedSamples()
    {
        database.exec(QStringLiteral("insert into group_main values (1, 1, 'Single species', 6), "
                                     "(2, 1, 'Trash', 12.5), (3, 1, 'Empty group', 3)"));
        database.exec(QStringLiteral("insert into group_composition values (1, 1, 1, 4, 4), (1, 2, 1, 2, 2), "
                                     "(1, 1, 2, 1, 5)"));
        database.exec(QStringLiteral("insert into length values (1, 1, 2.5), (1, 2, 1)"));
        database.exec(QStringLiteral("insert into length_detail values (1, 1, 16, 18, 17, 3), (1, 1, 18, 20, 19, 5), "
                                     "(1, 2, 10, 15, 12.5, 2)"));
        database.exec(QStringLiteral("insert into gonad values (1, 1, 0.1), (1, 2, 0.2)"));
        database.exec(QStringLiteral("insert into gonad_detail values "
                                     "(1, 1, 1, 120, 110, 115, 100, 25, 'Male', 2, 1, 4), "
                                     "(1, 1, 2, 130, 120, 125, 110, 30, 'Female', 3, 1.5, 5)"));
    }

    // A test's fixture: the seeded database, the samples of operation 1 when
    // asked for, and the window open.
    enum Samples { NoSamples, WithSamples };
    static std::unique_ptr<SearchFixture> opened(Samples samples)
    {
        auto fixture = std::make_unique<SearchFixture>();
        fixture->seed();
        if (samples == WithSamples)
            fixture->seedSamples();
        fixture->open();
        return fixture;
    }

    Form5* open()
    {
        window = openFromMenu<Form5>(QStringLiteral("search"));
        return window;
    }

    // Picks the criterion, then the value (the occurrence-th entry showing it), and presses SEARCH.
    void search(Criterion criterion, const QString& value, int occurrence = 0)
    {
        pickCriterion(criterion);
        platform::DataCombo* values = ui->list(QStringLiteral("DataCombo3"));
        int index = -1;
        for (int i = 0, seen = 0; i < values->count(); ++i)
            if (values->itemText(i) == value && seen++ == occurrence)
                index = i;
        if (index < 0)
            qFatal("no value %s", qPrintable(value));
        values->setCurrentIndex(index);
        emit values->activated(index);
        ui->click(QStringLiteral("Command4"));
    }

    void pickCriterion(Criterion criterion)
    {
        auto* combo = ui->find<QComboBox>(QStringLiteral("Combo1"));
        combo->setCurrentIndex(criterion);
        emit combo->activated(criterion);
    }

    platform::RecordNavigator* navigator(const QString& name) const
    {
        return ui->find<platform::RecordNavigator>(name);
    }
    QString caption(const QString& name) const { return navigator(name)->caption(); }
    platform::FlexGrid* grid(const QString& name) const { return ui->find<platform::FlexGrid>(name); }

    QStringList header(const QString& name) const { return ui->gridTexts(name).value(0).split(QLatin1Char('|')); }

    // The operation numbers the navigator steps through, from the first hit.
    QList<int> hits() const
    {
        QList<int> numbers;
        platform::RecordNavigator* hitNavigator = navigator(QStringLiteral("Adodc1"));
        for (int i = 0; i < hitNavigator->count(); ++i) {
            hitNavigator->moveTo(i);
            numbers << ui->text(QStringLiteral("optid")).toInt();
        }
        if (hitNavigator->count() > 0)
            hitNavigator->moveFirst();
        return numbers;
    }

    // Shown by the window, even on a tab not in front.
    bool visible(const QString& name) const { return !ui->find<QWidget>(name)->isHidden(); }
    bool enabled(const QString& name) const { return ui->find<QWidget>(name)->isEnabled(); }

    Form5* window = nullptr;
};

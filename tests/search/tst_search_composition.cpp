/*
 * Drives the composition tab through the real window: a search shows an operation, the navigator
 * steps through its groups, and a button removes the shown group after a question. Results are
 * read both from the grids and captions and from the database, so the display and the stored rows
 * are checked against each other. The tests start from a newly opened fixture with the samples of
 * operation 1, and rows they add or delete must be in place before search() loads the window.
 */
#include "search_fixture.h"

// The search window's species composition tab: the summary of the shown
// operation, its groups one at a time, and a group's removal.
class SearchCompositionTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void showsSummaryAndGroups();
    void groupSpeciesIgnoreLetterCase();
    void removeGroup_data();
    void removeGroup();
    void removeAnsweredNoChangesNothing();
    void removingTheLastGroupShowsNoData();
    void operationWithoutComposition();
    void failingRemovalKeepsEveryRow();

private:
    // Adds up the group's rows in both tables, so 0 means that neither table kept any. Group 2
    // starts with 2, one row in each; group 1 starts with 3, as it has two species.
    int rowsOfGroup(int groupid)
    {
        return f->database.value("select count(*) from group_main where optid = 1 and groupid = ?", {groupid}).toInt() +
            f->database.value("select count(*) from group_composition where optid = 1 and groupid = ?", {groupid})
                .toInt();
    }

    std::unique_ptr<SearchFixture> f;
};

void SearchCompositionTest::init()
{
    f = SearchFixture::opened(SearchFixture::WithSamples);
}

void SearchCompositionTest::cleanup()
{
    closeChecked(f);
}

void SearchCompositionTest::showsSummaryAndGroups()
{
    QCOMPARE(f->header("MSHFlexGrid1"), (QStringList{"Species", "Composition", "%Composition"}));
    QCOMPARE(f->grid("MSHFlexGrid1")->colWidth(0), 2600);
    QVERIFY(!f->enabled("Command8"));
    f->search(SearchFixture::Vessel, "Thanh Dat 01");

    // The summary adds the estimated catch over the groups, not the sampled weight: 4 + 5 = 9 for
    // the first species and 2 for the second, so the shares are 9 / 11 = 81.82 and 2 / 11 = 18.18
    // percent.
    QCOMPARE(f->ui->gridBody("MSHFlexGrid1"),
             (QStringList{"Lutjanus russellii|9.00|81.82", "Nemipterus japonicus|2.00|18.18"}));
    QCOMPARE(f->caption("Adodc2"), QStringLiteral("Record 1/3 Single species [Total weight 6 kg.]"));
    QVERIFY(f->enabled("Command8"));
    QCOMPARE(f->header("MSHFlexGrid2"), (QStringList{"Species", "Total weight(kg.)", "Estimate total catch(kg.)"}));
    QCOMPARE(f->ui->gridBody("MSHFlexGrid2"),
             (QStringList{"Lutjanus russellii|4.00|4.00", "Nemipterus japonicus|2.00|2.00"}));

    f->navigator("Adodc2")->moveNext();
    QCOMPARE(f->caption("Adodc2"), QStringLiteral("Record 2/3 Trash [Total weight 12.5 kg.]"));
    // In a sampling group the two weights differ: 1 kg in the sample stands for 5 kg of catch.
    QCOMPARE(f->ui->gridBody("MSHFlexGrid2"), QStringList{"Lutjanus russellii|1.00|5.00"});

    // A group without species shows the reset grid, not the species shown before.
    f->navigator("Adodc2")->moveNext();
    QCOMPARE(f->caption("Adodc2"), QStringLiteral("Record 3/3 Empty group [Total weight 3 kg.]"));
    QCOMPARE(f->header("MSHFlexGrid2"), (QStringList{"Species", "Sampling weight(kg.)", "Estimate total catch(kg.)"}));
    QCOMPARE(f->ui->gridBody("MSHFlexGrid2"), QStringList{"||"});
    QVERIFY(f->enabled("Command8"));
}

// The lower-case genus must come first. Ordered by character code it would follow the capitals and
// end up last.
void SearchCompositionTest::groupSpeciesIgnoreLetterCase()
{
    f->database.exec("insert into fish (fishno, genus, fishname) values (9, 'abalonus', 'minor')");
    f->database.exec("insert into group_composition values (1, 9, 1, 1, 1)");
    f->search(SearchFixture::Vessel, "Thanh Dat 01");
    QCOMPARE(
        f->ui->gridBody("MSHFlexGrid2"),
        (QStringList{"abalonus minor|1.00|1.00", "Lutjanus russellii|4.00|4.00", "Nemipterus japonicus|2.00|2.00"}));
}

// Without group 1, its 4 and 2 kg are gone and the 5 kg of group 2 make up 100 percent. Without
// group 2, 4 and 2 remain, giving 4 / 6 = 66.67 and 2 / 6 = 33.33. In both cases the navigator
// ends on the first remaining group.
void SearchCompositionTest::removeGroup_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("groupid");
    QTest::addColumn<QStringList>("summary");
    QTest::addColumn<QString>("caption");

    QTest::newRow("single species group")
        << 0 << 1 << QStringList{"Lutjanus russellii|5.00|100.00"} << "Record 1/2 Trash [Total weight 12.5 kg.]";
    QTest::newRow("sampling group") << 1 << 2
                                    << QStringList{"Lutjanus russellii|4.00|66.67", "Nemipterus japonicus|2.00|33.33"}
                                    << "Record 1/2 Single species [Total weight 6 kg.]";
}

// The weights of the groups start at 6 + 12.5 + 3 = 21.5, so 15.5 must remain without group 1 and
// 9 without group 2.
void SearchCompositionTest::removeGroup()
{
    QFETCH(int, position);
    QFETCH(int, groupid);
    QFETCH(QStringList, summary);
    QFETCH(QString, caption);
    f->search(SearchFixture::Vessel, "Thanh Dat 01");
    f->navigator("Adodc2")->moveTo(position);
    // The answer is set before the click, because the question comes up while the click is being
    // handled.
    f->prompter.answerYes();
    f->ui->click("Command8");

    QCOMPARE(f->prompter.prompts().size(), 1);
    QCOMPARE(f->prompter.prompts().first().text, QStringLiteral("Are you sure to delete this group?"));
    QCOMPARE(f->prompter.prompts().first().title, QString());
    QCOMPARE(rowsOfGroup(groupid), 0);
    QCOMPARE(f->database.value("select count(*) from group_main where optid = 1").toInt(), 2);
    QCOMPARE(f->ui->gridBody("MSHFlexGrid1"), summary);
    QCOMPARE(f->caption("Adodc2"), caption);
    // No other group's total changes.
    QCOMPARE(f->database.value("select sum(totalsampling) from group_main where optid = 1").toDouble(),
             groupid == 1 ? 15.5 : 9.0);
}

void SearchCompositionTest::removeAnsweredNoChangesNothing()
{
    f->search(SearchFixture::Vessel, "Thanh Dat 01");
    f->navigator("Adodc2")->moveNext();
    f->prompter.answerNo();
    f->ui->click("Command8");
    QCOMPARE(rowsOfGroup(2), 2);
    QCOMPARE(f->caption("Adodc2"), QStringLiteral("Record 2/3 Trash [Total weight 12.5 kg.]"));
    QCOMPARE(f->ui->gridBody("MSHFlexGrid1").size(), 2);
}

// Leaves group 2 as the operation's sole group, so its removal empties the tab. The button must
// then be disabled, as there is no group left to remove, and both grids fall back to one blank
// row, "||".
void SearchCompositionTest::removingTheLastGroupShowsNoData()
{
    f->database.exec("delete from group_main where groupid <> 2");
    f->database.exec("delete from group_composition where groupid <> 2");
    f->search(SearchFixture::Vessel, "Thanh Dat 01");
    f->prompter.answerYes();
    f->ui->click("Command8");

    QCOMPARE(f->caption("Adodc2"), QStringLiteral("No data"));
    QVERIFY(!f->enabled("Command8"));
    QCOMPARE(f->header("MSHFlexGrid2").at(1), QStringLiteral("Sampling weight(kg.)"));
    QCOMPARE(f->ui->gridBody("MSHFlexGrid2"), QStringList{"||"});
    QCOMPARE(f->ui->gridBody("MSHFlexGrid1"), QStringList{"||"});
}

// The first search fills the grids, so the second, which shows an operation without samples,
// proves that the old content is cleared and not merely that an unused tab is empty.
void SearchCompositionTest::operationWithoutComposition()
{
    f->search(SearchFixture::Vessel, "Thanh Dat 01");
    f->search(SearchFixture::Vessel, "Beta");
    QCOMPARE(f->caption("Adodc2"), QStringLiteral("No data"));
    QVERIFY(!f->enabled("Command8"));
    QCOMPARE(f->ui->gridBody("MSHFlexGrid1"), QStringList{"||"});
    QCOMPARE(f->ui->gridBody("MSHFlexGrid2"), QStringList{"||"});
}

// The refusal hits the species rows, yet the count of 2 also requires the group's own row in
// group_main to survive. The window must stay on the same group.
void SearchCompositionTest::failingRemovalKeepsEveryRow()
{
    f->database.exec(
        "create trigger refuse before delete on group_composition begin select raise(abort, 'refused'); end");
    f->search(SearchFixture::Vessel, "Thanh Dat 01");
    f->navigator("Adodc2")->moveNext();
    f->prompter.answerYes();
    f->ui->click("Command8");
    // The last prompt is the one to check, since the question about deleting comes before the
    // error message.
    QCOMPARE(f->prompter.prompts().last().title, QStringLiteral("ERROR"));
    QCOMPARE(rowsOfGroup(2), 2);
    QCOMPARE(f->caption("Adodc2"), QStringLiteral("Record 2/3 Trash [Total weight 12.5 kg.]"));
}

QTEST_MAIN(SearchCompositionTest)
#include "tst_search_composition.moc"

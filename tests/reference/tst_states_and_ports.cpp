/*
 * Drives the reference window through its controls and compares the two database tables, the lists
 * and grid on screen, and the recorded prompts after adding or removing a port. Each test starts
 * from the same seeded rows: states 1 Kien Giang and 2 Đà Nẵng, ports 1 Rach Gia and 2 Ha Tien in
 * state 1, and port 3 Thọ Quang in state 2. Answers to questions are queued before the click that
 * raises them. Statements run directly on the database stand for changes the open window has not
 * seen.
 */
#include "reference_fixture.h"

// Adding and removing sampling ports, and the states that come and go with them.
class StatesAndPortsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void emptyBoxesDoNothing_data();
    void emptyBoxesDoNothing();
    void portOfStoredState_data();
    void portOfStoredState();
    void portDeclined();
    void newStateStaysWhenPortDeclined();
    void duplicatePort_data();
    void duplicatePort();
    void numbersRunOut_data();
    void numbersRunOut();

    void portRemoval();
    void portRemovalRefused();
    void lastPortOfStateTakesStateAlong();
    void everyStateWithoutPortIsRemoved();
    void lastPortOfAll();
    void samePortNameInTwoStates();
    void portRemovedElsewhereIsNotRemovedHere();
    void deleteRemovesTheSelectedRowsOwnPort();

private:
    // Queues no answer itself: a caller expecting the question must call answerYes or answerNo
    // first. The state goes in as typed text, not as a pick from the list, so it may be unknown,
    // empty or in another letter case.
    void addPort(const QString& state, const QString& port)
    {
        f->ui->list(QStringLiteral("DataCombo6"))->setEditText(state);
        f->ui->type(QStringLiteral("Text11"), port);
        f->ui->click(QStringLiteral("Command3"));
    }
    // Removes the port on the list's row, answering the question with Yes.
    void removePortAt(int row)
    {
        f->navigator(QStringLiteral("Adodc4"))->moveTo(row);
        f->prompter.answerYes();
        f->ui->click(QStringLiteral("Command15"));
    }
    // A row comes back as its columns joined by '|', as in "1|Kien Giang". Ordering by number
    // makes last() the state with the highest number, which is where a newly added one lands.
    QStringList states()
    {
        return f->database.texts(QStringLiteral("select stateid, statename from state order by stateid"));
    }
    QStringList ports()
    {
        return f->database.texts(
            QStringLiteral("select samplingid, samplingname, stateid from samplingport order by samplingid"));
    }
    // The list is sorted by name, unlike states(), so the same two states read Đà Nẵng, Kien Giang
    // here and Kien Giang, Đà Nẵng there.
    QStringList stateEntries() const { return f->ui->list(QStringLiteral("DataCombo6"))->entryTexts(); }

    // Rebuilt for each test function and data row, so numbers such as 4 for the next port can be
    // written out as constants.
    std::unique_ptr<ReferenceFixture> f;
};

void StatesAndPortsTest::init()
{
    // Seeding comes before opening so that the window finds the rows when it fills its lists.
    f = std::make_unique<ReferenceFixture>();
    f->seed();
    f->open();
}

void StatesAndPortsTest::cleanup()
{
    closeChecked(f);
}

void StatesAndPortsTest::emptyBoxesDoNothing_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("port");
    QTest::newRow("state empty") << ""
                                 << "Hon Chong";
    // Ca Mau is not a stored state, so this row also shows that an empty port name stops the work
    // before the new state is stored; otherwise there would be three states.
    QTest::newRow("port empty") << "Ca Mau"
                                << "";
}

void StatesAndPortsTest::emptyBoxesDoNothing()
{
    QFETCH(QString, state);
    QFETCH(QString, port);
    addPort(state, port);
    QVERIFY(f->prompter.prompts().isEmpty());
    QCOMPARE(states().size(), 2);
    QCOMPARE(ports().size(), 3);
}

void StatesAndPortsTest::portOfStoredState_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("picked");
    QTest::newRow("picked from the list") << "Kien Giang" << true;
    // The match with the stored state ignores letter case for accented letters too, so no third
    // state appears.
    QTest::newRow("typed in other letter case") << "ĐÀ NẴNG" << false;
}

void StatesAndPortsTest::portOfStoredState()
{
    QFETCH(QString, typed);
    QFETCH(bool, picked);
    if (picked)
        f->ui->pick(QStringLiteral("DataCombo6"), typed);
    else
        f->ui->list(QStringLiteral("DataCombo6"))->setEditText(typed);
    // The apostrophe would end an SQL string literal early if it were not handled, so the name has
    // to come back whole from the question, the table and the grid.
    f->ui->type(QStringLiteral("Text11"), QStringLiteral("Hon Chong's"));
    f->prompter.answerYes();
    f->ui->click(QStringLiteral("Command3"));

    QCOMPARE(f->prompter.prompts().size(), 1);
    QCOMPARE(f->prompter.prompts().first().text, QStringLiteral("Are you sure to insert sampling port 'Hon Chong's'"));
    QCOMPARE(f->prompter.prompts().first().title, QStringLiteral("Confirm"));
    const QString stateid = picked ? QStringLiteral("1") : QStringLiteral("2");
    // The highest seeded port number is 3, so the new port gets 4.
    QCOMPARE(ports().last(), QStringLiteral("4|Hon Chong's|") + stateid);
    QCOMPARE(states().size(), 2);
    // The grid shows the state's stored spelling, while the list below keeps what was typed.
    QCOMPARE(f->ui->gridTexts(QStringLiteral("DataGrid3")).last(),
             (picked ? QStringLiteral("Kien Giang") : QStringLiteral("Đà Nẵng")) + QStringLiteral("|Hon Chong's"));
    // Adding a port leaves the navigator on its first row; it does not jump to the new one.
    QCOMPARE(f->caption(QStringLiteral("Adodc4")), QStringLiteral("Rach Gia"));
    QVERIFY(f->ui->text(QStringLiteral("Text11")).isEmpty());
    QCOMPARE(f->ui->list(QStringLiteral("DataCombo6"))->text(), typed);
}

void StatesAndPortsTest::portDeclined()
{
    // A state stored by another window after this one filled its list.
    f->database.exec(QStringLiteral("insert into state values (7, 'Ca Mau')"));
    f->prompter.answerNo();
    addPort(QStringLiteral("Ca Mau"), QStringLiteral("Song Doc"));
    QVERIFY(ports().size() == 3);

    f->prompter.answerYes();
    addPort(QStringLiteral("Ca Mau"), QStringLiteral("Song Doc"));
    // The declined attempt used up no number, so the port still gets 4, and it is tied to the
    // existing state 7.
    QCOMPARE(ports().last(), QStringLiteral("4|Song Doc|7"));
    QCOMPARE(f->ui->gridTexts(QStringLiteral("DataGrid3")).last(), QStringLiteral("Ca Mau|Song Doc"));
    QVERIFY(f->prompter.messages().isEmpty());
}

void StatesAndPortsTest::newStateStaysWhenPortDeclined()
{
    f->prompter.answerNo();
    addPort(QStringLiteral("Ca Mau"), QStringLiteral("Song Doc"));

    // The state is stored without a question and chosen in the list.
    QCOMPARE(f->prompter.prompts().size(), 1);
    QCOMPARE(states().last(), QStringLiteral("3|Ca Mau"));
    QCOMPARE(ports().size(), 3);
    QCOMPARE(stateEntries(), QStringList({"Ca Mau", "Đà Nẵng", "Kien Giang"}));
    QCOMPARE(f->ui->list(QStringLiteral("DataCombo6"))->boundText(), QVariant(3));
    QVERIFY(f->ui->text(QStringLiteral("Text11")).isEmpty());

    // The next confirmed removal of a port takes the portless state along.
    f->prompter.clear();
    // Row 1 is Ha Tien. Kien Giang still has Rach Gia afterwards, so state 3 is the one left
    // without a port.
    removePortAt(1);
    // Entries have the form text|title, and both of these messages have an empty title.
    QCOMPARE(f->prompter.messagesWithTitles(), QStringList({"delete from state where stateid = '3'|", "Del state|"}));
    QCOMPARE(states(), QStringList({"1|Kien Giang", "2|Đà Nẵng"}));
    QCOMPARE(stateEntries(), QStringList({"Đà Nẵng", "Kien Giang"}));
}

void StatesAndPortsTest::duplicatePort_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("port");
    QTest::addColumn<bool>("refused");
    QTest::newRow("same state, other letter case") << "Kien Giang"
                                                   << "RACH GIA" << true;
    QTest::newRow("another state") << "Đà Nẵng"
                                   << "Rach Gia" << false;
}

void StatesAndPortsTest::duplicatePort()
{
    QFETCH(QString, state);
    QFETCH(QString, port);
    QFETCH(bool, refused);
    // The refused case queues no answer, because the repeat is reported without the insert
    // question being confirmed.
    if (!refused)
        f->prompter.answerYes();

    addPort(state, port);

    if (refused) {
        QCOMPARE(f->prompter.messagesWithTitles(), QStringList{"sampling port repeat please try again|ERROR"});
        QCOMPARE(ports().size(), 3);
        QCOMPARE(f->ui->focusName(), QStringLiteral("Text11"));
    } else {
        QVERIFY(f->prompter.messages().isEmpty());
        QCOMPARE(ports().last(), QStringLiteral("4|Rach Gia|2"));
    }
    QVERIFY(f->ui->text(QStringLiteral("Text11")).isEmpty());
}

void StatesAndPortsTest::numbersRunOut_data()
{
    QTest::addColumn<QString>("seed");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QStringList>("statesAfter");
    // The state is stored before the port number is worked out, so Ca Mau stays as state 3
    // although its port fails. In the next row the state itself gets no number, and nothing is
    // added.
    QTest::newRow("port of a new state") << "insert into samplingport values (32767, 'Full', 1)"
                                         << "sampling port" << QStringList({"1|Kien Giang", "2|Đà Nẵng", "3|Ca Mau"});
    QTest::newRow("new state") << "insert into state values (32767, 'Full')"
                               << "state" << QStringList({"1|Kien Giang", "2|Đà Nẵng", "32767|Full"});
}

void StatesAndPortsTest::numbersRunOut()
{
    QFETCH(QString, seed);
    QFETCH(QString, what);
    QFETCH(QStringList, statesAfter);
    // With 32767 taken, no new number is given even though 4 to 32766 are free: gaps are not
    // filled.
    f->database.exec(seed);
    const QStringList portsBefore = ports();

    addPort(QStringLiteral("Ca Mau"), QStringLiteral("Song Doc"));

    // prompts() counts questions and plain messages alike, while messages() leaves the questions
    // out. One prompt titled ERROR therefore means the insert question was never asked.
    QCOMPARE(f->prompter.prompts().size(), 1);
    QCOMPARE(f->prompter.prompts().first().title, QStringLiteral("ERROR"));
    QVERIFY2(f->prompter.messages().first().contains(QStringLiteral("No new ") + what + QStringLiteral(" number")),
             qPrintable(f->prompter.messages().first()));
    QCOMPARE(ports(), portsBefore);
    QCOMPARE(states(), statesAfter);
}

void StatesAndPortsTest::portRemoval()
{
    f->navigator(QStringLiteral("Adodc4"))->moveTo(1);
    QCOMPARE(f->caption(QStringLiteral("Adodc4")), QStringLiteral("Ha Tien"));
    QCOMPARE(f->window->currentPortId(), 2);

    f->prompter.answerNo();
    f->ui->click(QStringLiteral("Command15"));
    QCOMPARE(f->prompter.prompts().first().text, QStringLiteral("Do you want to remove this sampling port"));
    QCOMPARE(f->prompter.prompts().first().title, QStringLiteral("Confirm"));
    QCOMPARE(ports().size(), 3);
    QCOMPARE(f->caption(QStringLiteral("Adodc4")), QStringLiteral("Ha Tien"));

    // Forgets the declined question, so the checks below see just what the second click raised.
    f->prompter.clear();
    f->prompter.answerYes();
    f->ui->click(QStringLiteral("Command15"));
    // Kien Giang keeps a port, so no state goes.
    QCOMPARE(f->prompter.messages(), QStringList());
    QCOMPARE(ports(), QStringList({"1|Rach Gia|1", "3|Thọ Quang|2"}));
    QCOMPARE(f->ui->gridTexts(QStringLiteral("DataGrid3")), QStringList({"Kien Giang|Rach Gia", "Đà Nẵng|Thọ Quang"}));
    // After a removal the navigator is back on the first row.
    QCOMPARE(f->caption(QStringLiteral("Adodc4")), QStringLiteral("Rach Gia"));
    QCOMPARE(states().size(), 2);
}

void StatesAndPortsTest::portRemovalRefused()
{
    f->addOperation(1, 3, 1, QStringLiteral("A1"));
    // The last row is port 3, the one the operation uses.
    f->navigator(QStringLiteral("Adodc4"))->moveLast();

    f->ui->click(QStringLiteral("Command15"));

    QCOMPARE(f->prompter.messagesWithTitles(),
             QStringList{"Can not remove because sampling port used in Fishing Operation|ERROR"});
    // The refusal is the sole prompt: use by an operation is checked before the removal question,
    // which is why no answer is queued.
    QCOMPARE(f->prompter.prompts().size(), 1);
    QCOMPARE(ports().size(), 3);
}

void StatesAndPortsTest::lastPortOfStateTakesStateAlong()
{
    // Row 2 is Thọ Quang, the one port of Đà Nẵng, so state 2 is left empty and goes too.
    removePortAt(2);

    QCOMPARE(f->prompter.messagesWithTitles(), QStringList({"delete from state where stateid = '2'|", "Del state|"}));
    QCOMPARE(states(), QStringList{"1|Kien Giang"});
    QCOMPARE(stateEntries(), QStringList{"Kien Giang"});
}

void StatesAndPortsTest::everyStateWithoutPortIsRemoved()
{
    // Two states without a port, one of them stored by another window.
    f->database.exec(QStringLiteral("insert into state values (5, 'Ca Mau'), (6, 'Ben Tre')"));

    // Both seeded states keep a port, since Ha Tien remains for Kien Giang. The clean-up reads the
    // table, so it finds states 5 and 6 that this window never listed, and reports them one after
    // the other in number order.
    removePortAt(0);

    QCOMPARE(f->prompter.messagesWithTitles(),
             QStringList({"delete from state where stateid = '5'|", "Del state|",
                          "delete from state where stateid = '6'|", "Del state|"}));
    QCOMPARE(states(), QStringList({"1|Kien Giang", "2|Đà Nẵng"}));
}

void StatesAndPortsTest::lastPortOfAll()
{
    // The rows move up after each removal, so row 0 is port 1, then 2, then 3. The second pass
    // also removes Kien Giang and the third Đà Nẵng.
    for (int left = 3; left > 0; --left)
        removePortAt(0);

    QVERIFY(ports().isEmpty());
    QVERIFY(states().isEmpty());
    QVERIFY(stateEntries().isEmpty());
    QVERIFY(f->ui->gridTexts(QStringLiteral("DataGrid3")).isEmpty());
    QCOMPARE(f->caption(QStringLiteral("Adodc4")), QString());
    QVERIFY(!f->enabled(QStringLiteral("Adodc4")));
    QVERIFY(!f->enabled(QStringLiteral("Command15")));
}

void StatesAndPortsTest::samePortNameInTwoStates()
{
    f->database.exec(QStringLiteral("insert into samplingport values (4, 'Rach Gia', 2)"));
    // Reopening makes the window load the row that was inserted behind its back.
    f->close();
    f->open();

    f->navigator(QStringLiteral("Adodc4"))->moveTo(3);
    QCOMPARE(f->caption(QStringLiteral("Adodc4")), QStringLiteral("Rach Gia"));
    // The caption is the same for rows 0 and 3, so the number is what proves which port is
    // current.
    QCOMPARE(f->window->currentPortId(), 4);
    f->prompter.answerYes();
    f->ui->click(QStringLiteral("Command15"));
    QCOMPARE(ports(), QStringList({"1|Rach Gia|1", "2|Ha Tien|1", "3|Thọ Quang|2"}));

    // Now the other Rach Gia goes, with Ha Tien left untouched in the same state.
    removePortAt(0);
    QCOMPARE(ports(), QStringList({"2|Ha Tien|1", "3|Thọ Quang|2"}));
}

void StatesAndPortsTest::portRemovedElsewhereIsNotRemovedHere()
{
    f->navigator(QStringLiteral("Adodc4"))->moveTo(1);
    f->database.exec(QStringLiteral("delete from samplingport where samplingid = 2"));
    // Moving to the row again still shows Ha Tien: the window works from rows it has already
    // loaded and does not notice the deletion by moving.
    f->navigator(QStringLiteral("Adodc4"))->moveTo(1);
    QCOMPARE(f->caption(QStringLiteral("Adodc4")), QStringLiteral("Ha Tien"));
    QCOMPARE(f->window->currentPortId(), 2);

    f->ui->click(QStringLiteral("Command15"));

    // The click finds the port gone, so it asks nothing, removes no other port in its place and
    // brings the grid up to date.
    QVERIFY(f->prompter.prompts().isEmpty());
    QCOMPARE(ports(), QStringList({"1|Rach Gia|1", "3|Thọ Quang|2"}));
    QCOMPARE(f->ui->gridTexts(QStringLiteral("DataGrid3")), QStringList({"Kien Giang|Rach Gia", "Đà Nẵng|Thọ Quang"}));
}

void StatesAndPortsTest::deleteRemovesTheSelectedRowsOwnPort()
{
    // Corrected in place to port 1's name: two ports of one name in one state.
    f->typeIntoCell(QStringLiteral("DataGrid3"), 1, 1, QStringLiteral("Rach Gia"));
    f->grid(QStringLiteral("DataGrid3"))->setCurrentRow(0);
    QCOMPARE(ports(), QStringList({"1|Rach Gia|1", "2|Rach Gia|1", "3|Thọ Quang|2"}));

    removePortAt(1);

    // Removal has to go by port number. Going by name and state would match ports 1 and 2 alike
    // and could delete the wrong one or both.
    QCOMPARE(ports(), QStringList({"1|Rach Gia|1", "3|Thọ Quang|2"}));
}

// The Q_OBJECT class is defined in a .cpp file, so its generated moc code has to be included after
// the class for the program to link.
QTEST_MAIN(StatesAndPortsTest)
#include "tst_states_and_ports.moc"

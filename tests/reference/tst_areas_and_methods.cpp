/*
 * Drives the reference data window through its named controls and checks what follows in the
 * recorded prompts, in the controls and in the tables read back with SQL. Qt Test runs init before
 * and cleanup after each test row, so every row starts from a freshly seeded fixture held in f. An
 * answer to a question has to be queued before the click that raises it, because the click runs
 * the whole action before it returns. The expectations rest on the seeded two areas, two gears and
 * three methods.
 */
#include "reference_fixture.h"

// Adding and removing fishing areas, gears and methods in the reference data window.
class AreasAndMethodsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test knows these two by name and runs them around each data row; under other names they
    // would run as tests themselves.
    void init();
    void cleanup();

    // A slot ending in _data fills the table for the test with the same stem, which then runs once
    // for each row. The two names must match exactly apart from the ending.
    void areaAddChecks_data();
    void areaAddChecks();
    void areaAddAnswers_data();
    void areaAddAnswers();
    void areaDuplicateInOtherLetterCase();
    void areaRemoval();
    void areaRemovalRefusedWhileUsed_data();
    void areaRemovalRefusedWhileUsed();
    void areaRemovalAfterRemovalFindsNoArea();

    void emptyMethodBoxesDoNothing_data();
    void emptyMethodBoxesDoNothing();
    void methodOfStoredGear();
    void methodDuplicates_data();
    void methodDuplicates();
    void newGearDeclined();
    void newGearAccepted_data();
    void newGearAccepted();
    void gearNameStoredTwiceAddsAnother();
    void numbersRunOut_data();
    void numbersRunOut();

    void methodRemoval();
    void methodRemovalRefused_data();
    void methodRemovalRefused();

private:
    // Fills both boxes and presses the add button. The action is finished on return, so callers
    // queue their answer first and can check the tables at once.
    void addArea(const QString& name, const QString& description)
    {
        f->ui->type(QStringLiteral("Text4"), name);
        f->ui->type(QStringLiteral("Text15"), description);
        f->ui->click(QStringLiteral("Command10"));
    }
    // Sets the gear as free text instead of picking a list entry, so the same helper serves stored
    // gears, unknown gears and an empty box.
    void addMethod(const QString& gear, const QString& method)
    {
        f->ui->list(QStringLiteral("DataCombo1"))->setEditText(gear);
        f->ui->type(QStringLiteral("Text6"), method);
        f->ui->click(QStringLiteral("Command6"));
    }
    // Gives one string for each row with its columns joined by a bar, such as "A1|Gulf of
    // Thailand". The fixed order lets tests compare the whole list.
    QStringList areas()
    {
        return f->database.texts(QStringLiteral("select aname, describ from fishing_area order by aname"));
    }
    // Ordered by number, so last() is the gear with the highest number, which is the one just
    // added.
    QStringList gears()
    {
        return f->database.texts(QStringLiteral("select gearid, guname from Fishing_gear order by gearid"));
    }
    // Each string reads number, name, gear number; "4|Beam trawl|6" is method 4 of gear 6. The
    // last entry is the newest, as in gears().
    QStringList methods()
    {
        return f->database.texts(
            QStringLiteral("select methodid, methodname, gearid from Fishing_method order by methodid"));
    }

    std::unique_ptr<ReferenceFixture> f;
};

void AreasAndMethodsTest::init()
{
    // The seed goes in before the window opens, so the lists it shows at the start already hold
    // the seeded rows.
    f = std::make_unique<ReferenceFixture>();
    f->seed();
    f->open();
}

void AreasAndMethodsTest::cleanup()
{
    closeChecked(f);
}

void AreasAndMethodsTest::areaAddChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("message");
    // The box that must hold the focus after the refusal, which is the one the message complains
    // about.
    QTest::addColumn<QString>("focus");

    // With both boxes empty the name is reported first, and only the name.
    QTest::newRow("both empty") << ""
                                << ""
                                << "Please insert fishing area"
                                << "Text4";
    QTest::newRow("name empty") << ""
                                << "North"
                                << "Please insert fishing area"
                                << "Text4";
    QTest::newRow("description empty") << "C3"
                                       << ""
                                       << "Please insert description"
                                       << "Text15";
}

void AreasAndMethodsTest::areaAddChecks()
{
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(QString, message);
    QFETCH(QString, focus);

    addArea(name, description);

    // A message and its title are joined by a bar, so a message without a title ends in a bare
    // one. Comparing the whole list also shows that no second message followed.
    QCOMPARE(f->prompter.messagesWithTitles(), QStringList{message + QStringLiteral("|")});
    QCOMPARE(f->ui->focusName(), focus);
    // A refusal for an empty box leaves what was typed, so the user can fill in the missing half.
    QCOMPARE(f->ui->text(QStringLiteral("Text4")), name);
    QCOMPARE(f->ui->text(QStringLiteral("Text15")), description);
    QCOMPARE(areas(), QStringList({"A1|Gulf of Thailand", "B2|Central coast"}));
}

void AreasAndMethodsTest::areaAddAnswers_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("result");
    // What both the table and the grid must hold afterwards.
    QTest::addColumn<QStringList>("stored");

    // The apostrophe, comma and quotes would break an SQL statement put together from raw text;
    // they must come back from the table character for character.
    QTest::newRow("yes") << true << "Insert fishing area Complete"
                         << QStringList({"A1|Gulf of Thailand", "B2|Central coast", "C'3, \"x\"|Bay, \"o'\""});
    QTest::newRow("no") << false << "Insert fishing area not Complete"
                        << QStringList({"A1|Gulf of Thailand", "B2|Central coast"});
}

void AreasAndMethodsTest::areaAddAnswers()
{
    QFETCH(bool, yes);
    QFETCH(QString, result);
    QFETCH(QStringList, stored);

    // Leaves the first area, so that finding A1 selected at the end shows a real return to the
    // first row and not a position that never changed.
    f->navigator(QStringLiteral("Adodc2"))->moveLast();
    yes ? f->prompter.answerYes() : f->prompter.answerNo();
    addArea(QStringLiteral("C'3, \"x\""), QStringLiteral("Bay, \"o'\""));

    // The comparison is exact, including the space at the end of the question.
    QCOMPARE(f->prompter.prompts().first().text, QStringLiteral("Are you sure to insert this fishing area? "));
    QCOMPARE(f->prompter.prompts().first().title, QStringLiteral("Confirm"));
    // prompts() holds questions and messages in the order they came up, while messagesWithTitles()
    // leaves the questions out, so the result stands alone here.
    QCOMPARE(f->prompter.messagesWithTitles(), QStringList{result + QStringLiteral("|RESULT")});
    QCOMPARE(areas(), stored);
    // The boxes are emptied after either answer, so a declined area has to be typed again.
    QVERIFY(f->ui->text(QStringLiteral("Text4")).isEmpty());
    QVERIFY(f->ui->text(QStringLiteral("Text15")).isEmpty());
    // The list is read again and stands on its first area.
    QCOMPARE(f->ui->gridTexts(QStringLiteral("DataGrid1")), stored);
    QCOMPARE(f->caption(QStringLiteral("Adodc2")), QStringLiteral("A1"));
}

void AreasAndMethodsTest::areaDuplicateInOtherLetterCase()
{
    // Differs from the stored A1 only in letter case, which is enough to count as a repeat. Unlike
    // the refusal for an empty box, this one empties both boxes.
    addArea(QStringLiteral("a1"), QStringLiteral("Another"));

    QCOMPARE(f->prompter.messagesWithTitles(), QStringList{"Fishing area repeat please try again|ERROR"});
    QCOMPARE(areas(), QStringList({"A1|Gulf of Thailand", "B2|Central coast"}));
    QVERIFY(f->ui->text(QStringLiteral("Text4")).isEmpty());
    QVERIFY(f->ui->text(QStringLiteral("Text15")).isEmpty());
}

void AreasAndMethodsTest::areaRemoval()
{
    // Selects the second area, so that removing the first row by mistake would show in the table.
    f->navigator(QStringLiteral("Adodc2"))->moveLast();
    QCOMPARE(f->caption(QStringLiteral("Adodc2")), QStringLiteral("B2"));

    f->prompter.answerNo();
    f->ui->click(QStringLiteral("Command5"));
    QCOMPARE(f->prompter.prompts().first().text, QStringLiteral("Do you want to delete this area?"));
    QCOMPARE(f->prompter.prompts().first().title, QStringLiteral("Confirm"));
    // After No the row is still there and the selection has not moved.
    QCOMPARE(areas().size(), 2);
    QCOMPARE(f->caption(QStringLiteral("Adodc2")), QStringLiteral("B2"));

    // Without this text the later check for an empty box would prove nothing, as the box was empty
    // already.
    f->ui->type(QStringLiteral("Text4"), QStringLiteral("typed"));
    f->prompter.answerYes();
    f->ui->click(QStringLiteral("Command5"));
    QCOMPARE(areas(), QStringList{"A1|Gulf of Thailand"});
    QCOMPARE(f->ui->gridTexts(QStringLiteral("DataGrid1")), QStringList{"A1|Gulf of Thailand"});
    QVERIFY(f->ui->text(QStringLiteral("Text4")).isEmpty());
    // No area is selected after a removal until the user moves.
    QCOMPARE(f->caption(QStringLiteral("Adodc2")), QString());
    // The button stays on although nothing is selected; areaRemovalAfterRemovalFindsNoArea presses
    // it in that state.
    QVERIFY(f->enabled(QStringLiteral("Command5")));
    // A removal that succeeds says nothing beyond its question.
    QVERIFY(f->prompter.messages().isEmpty());
}

// The operation may hold the area's name in another letter case than the area table does, and the
// area still counts as used.
void AreasAndMethodsTest::areaRemovalRefusedWhileUsed_data()
{
    QTest::addColumn<QString>("areaid");
    QTest::newRow("same letters") << "B2";
    QTest::newRow("other letter case") << "b2";
}

void AreasAndMethodsTest::areaRemovalRefusedWhileUsed()
{
    QFETCH(QString, areaid);
    f->addOperation(1, 1, 1, areaid);
    // The last area is B2, the one the operation refers to.
    f->navigator(QStringLiteral("Adodc2"))->moveLast();

    f->ui->click(QStringLiteral("Command5"));

    QCOMPARE(f->prompter.messagesWithTitles(),
             QStringList{"Can not delete because this area used in Fishing Operation|ERROR"});
    // The single prompt is the refusal itself: a used area is refused before the user is asked to
    // confirm.
    QCOMPARE(f->prompter.prompts().size(), 1);
    QCOMPARE(areas().size(), 2);
}

void AreasAndMethodsTest::areaRemovalAfterRemovalFindsNoArea()
{
    // The first click takes A1, the area selected on opening, and leaves none selected for the
    // second click.
    f->prompter.answerYes();
    f->ui->click(QStringLiteral("Command5"));
    f->prompter.clear();
    // Shows that the refusal empties the boxes as well.
    f->ui->type(QStringLiteral("Text15"), QStringLiteral("typed"));

    f->ui->click(QStringLiteral("Command5"));

    QCOMPARE(f->prompter.messagesWithTitles(), QStringList{"It's doesn't have this area|ERROR"});
    QVERIFY(f->ui->text(QStringLiteral("Text15")).isEmpty());
    // B2 is now the first row, yet the second click must not take it in place of the missing
    // selection.
    QCOMPARE(areas(), QStringList{"B2|Central coast"});
}

// Neither "Purse seine" nor "Seine" is a stored name. The check for no prompts therefore also
// shows that an empty method stops the action before the question about a new gear.
void AreasAndMethodsTest::emptyMethodBoxesDoNothing_data()
{
    QTest::addColumn<QString>("gear");
    QTest::addColumn<QString>("method");
    QTest::newRow("gear empty") << ""
                                << "Purse seine";
    QTest::newRow("method empty") << "Seine"
                                  << "";
}

void AreasAndMethodsTest::emptyMethodBoxesDoNothing()
{
    QFETCH(QString, gear);
    QFETCH(QString, method);
    addMethod(gear, method);
    QVERIFY(f->prompter.prompts().isEmpty());
    QCOMPARE(gears().size(), 2);
    QCOMPARE(methods().size(), 3);
}

void AreasAndMethodsTest::methodOfStoredGear()
{
    // Typed in other letter case, the stored gear is found and nothing is asked.
    addMethod(QStringLiteral("gill NET"), QStringLiteral("Set gill net's"));

    QVERIFY(f->prompter.prompts().isEmpty());
    // No third gear named "gill NET" has appeared.
    QCOMPARE(gears(), QStringList({"1|Trawl", "2|Gill net"}));
    // The highest stored method number is 3, so the new one gets 4; its gear is the stored number
    // 2.
    QCOMPARE(methods().last(), QStringLiteral("4|Set gill net's|2"));
    // The grid shows the gear's name as stored, not as typed.
    QCOMPARE(f->ui->gridTexts(QStringLiteral("DataGrid2")).last(), QStringLiteral("4|Gill net|Set gill net's"));
    QVERIFY(f->ui->list(QStringLiteral("DataCombo1"))->text().isEmpty());
    QVERIFY(f->ui->text(QStringLiteral("Text6")).isEmpty());
    // The list is read again and stands on its first method, not on the new one.
    QCOMPARE(f->caption(QStringLiteral("Adodc3")), QStringLiteral("Pair trawl"));
}

// A method name has to be unique within its gear only, without regard to letter case.
void AreasAndMethodsTest::methodDuplicates_data()
{
    QTest::addColumn<QString>("gear");
    QTest::addColumn<QString>("method");
    QTest::addColumn<bool>("refused");
    QTest::newRow("same gear, other letter case") << "Trawl"
                                                  << "PAIR TRAWL" << true;
    QTest::newRow("another gear") << "Gill net"
                                  << "Pair trawl" << false;
}

void AreasAndMethodsTest::methodDuplicates()
{
    QFETCH(QString, gear);
    QFETCH(QString, method);
    QFETCH(bool, refused);

    addMethod(gear, method);

    if (refused) {
        QCOMPARE(f->prompter.messagesWithTitles(), QStringList{"fishing method repeat please try again!|Error!"});
        QCOMPARE(methods().size(), 3);
        // Both boxes keep their text here, unlike after a repeated area.
        QCOMPARE(f->ui->text(QStringLiteral("Text6")), method);
        QCOMPARE(f->ui->list(QStringLiteral("DataCombo1"))->text(), gear);
    } else {
        QVERIFY(f->prompter.prompts().isEmpty());
        QCOMPARE(methods().last(), QStringLiteral("4|Pair trawl|2"));
    }
}

// Turning down the gear drops the method with it, since a method needs a gear number to be stored.
void AreasAndMethodsTest::newGearDeclined()
{
    f->prompter.answerNo();
    addMethod(QStringLiteral("Purse seine"), QStringLiteral("Light purse seine"));

    QCOMPARE(f->prompter.prompts().first().text, QStringLiteral("Are you sure to insert fishing gear 'Purse seine'?"));
    QCOMPARE(f->prompter.prompts().first().title, QStringLiteral("Confirm"));
    QCOMPARE(f->prompter.messagesWithTitles(), QStringList{"Insert fishing gear not Complete|RESULT"});
    QCOMPARE(gears().size(), 2);
    QCOMPARE(methods().size(), 3);
    // The typed name must not linger as an entry. The entries are in name order, not in number
    // order, which would put Trawl first.
    QCOMPARE(f->ui->list(QStringLiteral("DataCombo1"))->entryTexts(), QStringList({"Gill net", "Trawl"}));
    QCOMPARE(f->ui->gridTexts(QStringLiteral("DataGrid2")).size(), 3);
    QVERIFY(f->ui->text(QStringLiteral("Text6")).isEmpty());
}

void AreasAndMethodsTest::newGearAccepted_data()
{
    // Whether the test empties both tables before it adds.
    QTest::addColumn<bool>("empty");
    QTest::addColumn<QString>("gear");
    QTest::addColumn<QString>("method");
    // New numbers are one past the highest: gears 1 and 2 give 3, methods 1 to 3 give 4. With
    // empty tables both start at 1.
    QTest::newRow("after stored ones") << false << "3|Purse seine"
                                       << "4|Light purse seine|3";
    QTest::newRow("first of all") << true << "1|Purse seine"
                                  << "1|Light purse seine|1";
}

void AreasAndMethodsTest::newGearAccepted()
{
    QFETCH(bool, empty);
    QFETCH(QString, gear);
    QFETCH(QString, method);
    // The window is closed around the deletes so that it opens with empty lists. Methods go first
    // because they refer to gears by number.
    if (empty) {
        f->close();
        f->database.exec(QStringLiteral("delete from Fishing_method"));
        f->database.exec(QStringLiteral("delete from Fishing_gear"));
        f->open();
    }

    f->prompter.answerYes();
    addMethod(QStringLiteral("Purse seine"), QStringLiteral("Light purse seine"));

    QVERIFY(f->prompter.messages().isEmpty());
    QCOMPARE(gears().last(), gear);
    QCOMPARE(methods().last(), method);
    QVERIFY(f->ui->list(QStringLiteral("DataCombo1"))->entryTexts().contains(QStringLiteral("Purse seine")));
    // section() takes the text before the first bar: "4|Light purse seine|3" gives "4", and the
    // expected row becomes "4|Purse seine|Light purse seine".
    QCOMPARE(f->ui->gridTexts(QStringLiteral("DataGrid2")).last(),
             method.section(QLatin1Char('|'), 0, 0) + QStringLiteral("|Purse seine|Light purse seine"));
    QVERIFY(f->ui->text(QStringLiteral("Text6")).isEmpty());
    // With no methods the button is off, as methodRemoval shows, so in the row with emptied tables
    // the first method has to switch it on again.
    QVERIFY(f->enabled(QStringLiteral("Command19")));
}

void AreasAndMethodsTest::gearNameStoredTwiceAddsAnother()
{
    // Now two gears match "Trawl" when letter case is ignored, numbers 1 and 5. Neither is picked:
    // the name is treated as new, and the gear gets 5 + 1 = 6.
    f->database.exec(QStringLiteral("insert into Fishing_gear values (5, 'TRAWL')"));
    f->prompter.answerYes();
    addMethod(QStringLiteral("Trawl"), QStringLiteral("Beam trawl"));

    QCOMPARE(f->prompter.prompts().first().text, QStringLiteral("Are you sure to insert fishing gear 'Trawl'?"));
    QCOMPARE(gears().last(), QStringLiteral("6|Trawl"));
    QCOMPARE(methods().last(), QStringLiteral("4|Beam trawl|6"));
}

void AreasAndMethodsTest::numbersRunOut_data()
{
    QTest::addColumn<QString>("seed");
    QTest::addColumn<QString>("gear");
    QTest::addColumn<QString>("message");
    // With 32767 taken, the next number would be 32768, past the largest one allowed.
    QTest::newRow("gear") << "insert into Fishing_gear values (32767, 'Full')"
                          << "Purse seine"
                          << "fishing gear";
    // The gear itself would still find a free number, 3. It must not be stored all the same, or it
    // would be left behind without its method.
    QTest::newRow("method of a new gear") << "insert into Fishing_method values (32767, 'Full', 1)"
                                          << "Purse seine"
                                          << "fishing method";
    QTest::newRow("method of a stored gear") << "insert into Fishing_method values (32767, 'Full', 1)"
                                             << "Trawl"
                                             << "fishing method";
}

void AreasAndMethodsTest::numbersRunOut()
{
    QFETCH(QString, seed);
    QFETCH(QString, gear);
    QFETCH(QString, message);
    f->database.exec(seed);
    // Taken after the seed, so the comparison at the end includes the row holding the largest
    // number.
    const QStringList gearsBefore = gears();
    const QStringList methodsBefore = methods();

    addMethod(gear, QStringLiteral("Another"));

    // Nothing is asked and nothing written; the refusal names what ran out.
    QCOMPARE(f->prompter.prompts().size(), 1);
    QCOMPARE(f->prompter.prompts().first().title, QStringLiteral("ERROR"));
    // The second argument prints the actual message if the check fails.
    QVERIFY2(f->prompter.messages().first().contains(message), qPrintable(f->prompter.messages().first()));
    QVERIFY(f->prompter.messages().first().contains(QStringLiteral("32767")));
    QCOMPARE(gears(), gearsBefore);
    QCOMPARE(methods(), methodsBefore);
}

void AreasAndMethodsTest::methodRemoval()
{
    // Rows count from 0, so row 1 is the second method, number 2.
    f->navigator(QStringLiteral("Adodc3"))->moveTo(1);
    QCOMPARE(f->caption(QStringLiteral("Adodc3")), QStringLiteral("Single trawl"));
    QCOMPARE(f->window->currentMethodId(), 2);

    f->ui->click(QStringLiteral("Command19"));

    // Unlike an area, a method goes without a question.
    QVERIFY(f->prompter.prompts().isEmpty());
    // The remaining methods keep their numbers, leaving a gap at 2.
    QCOMPARE(methods(), QStringList({"1|Pair trawl|1", "3|Drift gill net|2"}));
    QCOMPARE(f->ui->gridTexts(QStringLiteral("DataGrid2")),
             QStringList({"1|Trawl|Pair trawl", "3|Gill net|Drift gill net"}));
    QCOMPARE(f->caption(QStringLiteral("Adodc3")), QStringLiteral("Pair trawl"));
    QCOMPARE(f->window->currentMethodId(), 1);
    // Gears stay when their methods go.
    QCOMPARE(gears().size(), 2);

    // Each removal puts the selection back on the first row, so two more clicks without a move
    // take methods 1 and 3.
    f->ui->click(QStringLiteral("Command19"));
    f->ui->click(QStringLiteral("Command19"));
    QVERIFY(methods().isEmpty());
    QVERIFY(!f->enabled(QStringLiteral("Command19")));
    QVERIFY(!f->enabled(QStringLiteral("Adodc3")));
    QCOMPARE(gears().size(), 2);
}

void AreasAndMethodsTest::methodRemovalRefused_data()
{
    QTest::addColumn<QString>("seed");
    QTest::addColumn<int>("row"); // the method list's row to remove
    QTest::addColumn<bool>("refused");

    // Row 1 is method 2, the number this operation refers to.
    QTest::newRow("used by an operation")
        << "insert into fishoperation (optid, fishing_method) values (1, 2)" << 1 << true;
    // The vessel names a gear, not a method: method 2 belongs to gear 1, and that alone makes it
    // refused.
    QTest::newRow("a vessel of its gear")
        << "insert into vessel (vesselname, gear) values ('Bien Xanh', 1)" << 1 << true;
    // Vessel gear 2 is the number of method 2 but the gear of method 3 only.
    QTest::newRow("a vessel of another gear numbered as the method")
        << "insert into vessel (vesselname, gear) values ('Bien Xanh', 2)" << 1 << false;
    // Row 2 is method 3, whose gear is 2, so the same vessel that left method 2 free blocks this
    // one.
    QTest::newRow("a vessel of the gear numbered otherwise")
        << "insert into vessel (vesselname, gear) values ('Bien Xanh', 2)" << 2 << true;
}

void AreasAndMethodsTest::methodRemovalRefused()
{
    QFETCH(QString, seed);
    QFETCH(int, row);
    QFETCH(bool, refused);
    // Inserted while the window is open, so the check has to look at the tables at the time of the
    // click.
    f->database.exec(seed);
    f->navigator(QStringLiteral("Adodc3"))->moveTo(row);

    f->ui->click(QStringLiteral("Command19"));

    if (refused) {
        // The same message serves an operation using the method and a vessel using its gear.
        QCOMPARE(f->prompter.messagesWithTitles(),
                 QStringList{"Can not delete fishing gear because this gear used in another table|"});
        QCOMPARE(methods().size(), 3);
    } else {
        QVERIFY(f->prompter.prompts().isEmpty());
        QCOMPARE(methods().size(), 2);
    }
}

// Supplies main() for this test program. The moc file is included below because the class with
// Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(AreasAndMethodsTest)
#include "tst_areas_and_methods.moc"

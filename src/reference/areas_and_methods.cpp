/*
 * Adds and deletes fishing areas and fishing methods for the buttons of Form2. Adding starts from
 * the text boxes, while deleting takes its target from the caption of Adodc2 or from curMethodId.
 * Checks for empty input, repeats or records in use come before the writes, and each failed check
 * returns early. After a successful write the grid concerned is loaded again. A method whose gear
 * is not found gets a new gear first, then goes through the same insert as the others.
 */
#include <QLineEdit>

#include "db/keys.h"
#include "platform/data_combo.h"
#include "platform/prompter.h"
#include "platform/record_navigator.h"
#include "reference/reference_window.h"

using platform::Prompter;

namespace {

const QString ERROR = QStringLiteral("ERROR");
const QString RESULT = QStringLiteral("RESULT");
const QString Confirm = QStringLiteral("Confirm");

} // namespace

void Form2::Command10_Click()
{
    if (Text4->text().isEmpty()) {
        Prompter::current().message(QStringLiteral("Please insert fishing area"));
        Text4->setFocus();
        return;
    }
    if (Text15->text().isEmpty()) {
        Prompter::current().message(QStringLiteral("Please insert description"));
        Text15->setFocus();
        return;
    }
    // The description goes first, though the insert lists the name first; both are strings, so the
    // compiler would not notice a swap.
    AddFishingArea(Text15->text(), Text4->text());
    // AddFishingArea returns nothing, so the boxes are emptied and the grid reloaded whatever its
    // outcome.
    Text4->clear();
    Text15->clear();
    LoadAreaGrid();
}

void Form2::AddFishingArea(const QString& description, const QString& name)
{
    if (exists(QStringLiteral("select 1 from fishing_area where aname = ? limit 1"), {name})) {
        Prompter::current().message(QStringLiteral("Fishing area repeat please try again"), ERROR);
        return;
    }
    const bool inserted = connection_.executeThenConfirm(
        QStringLiteral("insert into fishing_area (aname, describ) values (?, ?)"), {name, description},
        QStringLiteral("Are you sure to insert this fishing area? "), Confirm);
    // The returned flag alone selects the message, so each attempt that gets past the repeat check
    // is answered by one of the two.
    Prompter::current().message(inserted ? QStringLiteral("Insert fishing area Complete")
                                         : QStringLiteral("Insert fishing area not Complete"),
                                RESULT);
}

void Form2::Command5_Click()
{
    const QString name = Adodc2->caption();
    // The column areaid is compared with the area's name, not with a number. This check comes
    // first, so a name still used by an operation gets the in-use message even when the area
    // itself has no row.
    if (exists(QStringLiteral("select 1 from fishoperation where areaid = ? limit 1"), {name})) {
        Prompter::current().message(QStringLiteral("Can not delete because this area used in Fishing Operation"),
                                    ERROR);
        return;
    }
    // After a deletion the caption is empty, and a second click looks for an empty name, which
    // Command10_Click refuses to add.
    if (!exists(QStringLiteral("select 1 from fishing_area where aname = ? limit 1"), {name})) {
        Prompter::current().message(QStringLiteral("It's doesn't have this area"), ERROR);
        Text4->clear();
        Text15->clear();
        return;
    }
    if (!connection_.executeThenConfirm(QStringLiteral("delete from fishing_area where aname = ?"), {name},
                                        QStringLiteral("Do you want to delete this area?"), Confirm))
        return;
    LoadAreaGrid();
    Text4->clear();
    Text15->clear();
    // No area is selected until the user moves the navigator or clicks a row.
    Adodc2->setCaption(QString());
}

void Form2::Command6_Click()
{
    if (Text6->text().isEmpty() || DataCombo1->text().isEmpty())
        return;
    const db::Rows gears =
        connection_.query(QStringLiteral("select gearid from Fishing_gear where guname = ?"), {DataCombo1->text()});
    // Only a single match supplies the gear number; any other count takes the path that creates a
    // gear.
    if (gears.count() == 1) {
        AddFishingMethod(Text6->text(), static_cast<qint16>(gears.first().value(QStringLiteral("gearid")).toInt()));
        return;
    }
    AddNewGear(DataCombo1->text());
    // AddNewGear reads the method's name from Text6 itself, so the box may be cleared only after
    // it returns.
    Text6->clear();
}

void Form2::AddNewGear(const QString& gearName)
{
    // Both numbers are given before anything is written, so a method that could
    // not be numbered never leaves its new gear behind. Each insert takes its
    // number again inside its own transaction.
    connection_.newKey(db::keys::gear);
    connection_.newKey(db::keys::method);

    // The statement has two placeholders but only the name is passed; the new key makes up the
    // other value. No columns are named, so the values depend on the column order of the table.
    const qint16 gearid = connection_.insertWithNewKeyThenConfirm(
        db::keys::gear, QStringLiteral("insert into Fishing_gear values (?, ?)"), {gearName},
        QStringLiteral("Are you sure to insert fishing gear '") + gearName + QStringLiteral("'?"), Confirm);
    // A return of 0 is taken to mean that nothing was inserted, so 0 cannot serve as a gear
    // number.
    if (gearid == 0) {
        Prompter::current().message(QStringLiteral("Insert fishing gear not Complete"), RESULT);
        return;
    }
    // The new gear is listed before the method is tried, so it appears in the combo however that
    // turns out.
    LoadMethodGearCombo();
    AddFishingMethod(Text6->text(), gearid);
}

void Form2::AddFishingMethod(const QString& methodName, qint16 gearid)
{
    // Only the pair has to be unique: the same method name may stand under gear 3 and under gear
    // 4.
    if (exists(QStringLiteral("select 1 from Fishing_method where gearid = ? and methodname = ? limit 1"),
               {gearid, methodName})) {
        Prompter::current().message(QStringLiteral("fishing method repeat please try again!"),
                                    QStringLiteral("Error!"));
        // For a gear that already existed, this leaves both the name and the choice in place for
        // the user to correct.
        return;
    }
    // The user is not asked here, unlike for a new gear. Again the key is the value not passed:
    // three placeholders, two values.
    connection_.insertWithNewKey(db::keys::method, QStringLiteral("insert into Fishing_method values (?, ?, ?)"),
                                 {methodName, gearid});
    LoadMethodGrid();
    DataCombo1->clearChoice();
    Text6->clear();
}

void Form2::Command19_Click()
{
    const QString inUse = QStringLiteral("Can not delete fishing gear because this gear used in another table");
    if (exists(QStringLiteral("select 1 from fishoperation where fishing_method = ? limit 1"), {curMethodId})) {
        Prompter::current().message(inUse);
        return;
    }
    // A vessel records its gear, so a vessel of this method's gear keeps the method.
    if (exists(
            QStringLiteral("select 1 from vessel where gear = (select gearid from Fishing_method where methodid = ?) "
                           "limit 1"),
            {curMethodId})) {
        // The check goes by gear, so one vessel with that gear blocks the deletion of each method
        // under it.
        Prompter::current().message(inUse);
        return;
    }
    // Only the method is deleted, without a question first; its gear stays, even when this was the
    // last method using it.
    connection_.execute(QStringLiteral("delete from Fishing_method where methodid = ?"), {curMethodId});
    Adodc3->setCaption(QString());
    LoadMethodGearCombo();
    LoadMethodGrid();
}

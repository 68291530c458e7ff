/*
 * Adds and removes sampling ports, and keeps the state table in line with them. An added port
 * first gets its state, found by name or newly stored, and then goes in under that state's number.
 * A removed port is followed by a sweep that deletes the states no port refers to any more. Both
 * paths reload the port list, which also sets the current port that the next removal acts on.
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
const QString Confirm = QStringLiteral("Confirm");

} // namespace

void Form2::Command3_Click()
{
    const QString stateName = DataCombo6->text();
    if (stateName.isEmpty() || Text11->text().isEmpty())
        return;
    const db::Rows stored =
        connection_.query(QStringLiteral("select stateid from state where statename = ?"), {stateName});
    // The number of the row found, not the key the list remembers: a name typed in
    // other letter case matches no entry, and a state stored by another window
    // since the list was filled is not in it.
    const qint16 stateid = stored.isEmpty()
        ? AddNewState(stateName)
        : static_cast<qint16>(stored.first().value(QStringLiteral("stateid")).toInt());
    AddSamplingPort(Text11->text(), stateid);
    Text11->clear();
}

qint16 Form2::AddNewState(const QString& stateName)
{
    // The statement has two placeholders and one value is passed; the new key takes the other
    // place and is returned.
    const qint16 stateid =
        connection_.insertWithNewKey(db::keys::state, QStringLiteral("insert into state values (?, ?)"), {stateName});
    // The list is refilled before the new state is selected, as its entry is not in the old one.
    LoadStateCombo();
    DataCombo6->setBoundText(stateid);
    return stateid;
}

void Form2::AddSamplingPort(const QString& portName, qint16 stateid)
{
    // A name counts as a repeat only within one state, so two states can each have a port of the
    // same name.
    if (exists(QStringLiteral("select 1 from samplingport where samplingname = ? and stateid = ? limit 1"),
               {portName, stateid})) {
        Prompter::current().message(QStringLiteral("sampling port repeat please try again"), ERROR);
        Text11->clear();
        Text11->setFocus();
        return;
    }
    if (connection_.insertWithNewKeyThenConfirm(
            db::keys::port, QStringLiteral("insert into samplingport values (?, ?, ?)"), {portName, stateid},
            QStringLiteral("Are you sure to insert sampling port '") + portName + QLatin1Char('\''), Confirm) != 0)
        LoadPortGrid();
}

void Form2::Command15_Click()
{
    // An empty caption means that no port is current. DeleteSamplingPort() empties it, and it
    // stays empty when the reloaded list has no row, while curPortId still holds the removed
    // number.
    if (Adodc4->caption().isEmpty())
        return;
    DeleteSamplingPort(curPortId);
}

void Form2::DeleteSamplingPort(qint16 portid)
{
    bool removed = false;
    {
        // The transaction lives in its own block so that it has ended before the lists are
        // reloaded. The delete runs before the question is asked, and leaving without commit() is
        // what keeps the port when the user says no.
        db::Transaction transaction(connection_);
        // Checked inside the write, so that no operation is stored on the port before it goes.
        if (exists(QStringLiteral("select 1 from fishoperation where portid = ? limit 1"), {portid})) {
            Prompter::current().message(
                QStringLiteral("Can not remove because sampling port used in Fishing Operation"), ERROR);
            return;
        }
        // A port another program removed meanwhile leaves nothing to ask about.
        removed = transaction.exec(QStringLiteral("delete from samplingport where samplingid = ?"), {portid}) > 0;
        if (removed) {
            if (!Prompter::current().question(QStringLiteral("Do you want to remove this sampling port"), Confirm))
                return;
            transaction.commit();
        }
    }
    // Emptied before the reload, which sets a new caption only if a row is left. The reload also
    // runs when nothing was deleted, so a port that is already gone leaves the list.
    Adodc4->setCaption(QString());
    LoadPortGrid();
    if (removed)
        DeleteUnusedStates();
}

void Form2::DeleteUnusedStates()
{
    const db::Rows unused = connection_.query(
        QStringLiteral("select * from state where stateid not in (select stateid from samplingport)"));
    // The same text serves twice: with the key put in for the message, such as stateid = '7', and
    // with its placeholder for the statement that is run.
    const QString removal = QStringLiteral("delete from state where stateid = ?");
    for (const db::Row& state : unused) {
        const QVariant stateid = state.value(QStringLiteral("stateid"));
        // Each state has its own transaction, so states already removed stay removed if a later
        // one fails.
        db::Transaction transaction(connection_);
        Prompter::current().message(
            QString(removal).replace(QLatin1Char('?'), QLatin1Char('\'') + stateid.toString() + QLatin1Char('\'')));
        transaction.exec(removal, {stateid});
        Prompter::current().message(QStringLiteral("Del state"));
        LoadStateCombo();
        transaction.commit();
    }
}

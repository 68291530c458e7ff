// The search window's species composition tab: the summary of the operation on
// show, its groups one at a time, and the removal of a group.

#include <QLineEdit>
#include <QPushButton>

#include "entry/composition_records.h"
#include "platform/conversions.h"
#include "platform/flex_grid.h"
#include "platform/prompter.h"
#include "platform/record_navigator.h"
#include "search/search_look.h"
#include "search/search_window.h"

using search_look::GridColumn;

namespace {

constexpr Qt::Alignment left = Qt::AlignLeft;
constexpr Qt::Alignment centre = Qt::AlignHCenter;

const std::initializer_list<GridColumn> summaryColumns = {
    {"Species", 2600, left}, {"Composition", 1700, centre}, {"%Composition", 1700, centre}};
// MSHFlexGrid2 has two sets of headings: these for a group with species rows, and
// emptyGroupColumns for a group without them or an operation without groups.
const std::initializer_list<GridColumn> groupSpeciesColumns = {
    {"Species", 2600, left}, {"Total weight(kg.)", 2000, centre}, {"Estimate total catch(kg.)", 2100, centre}};
const std::initializer_list<GridColumn> emptyGroupColumns = {
    {"Species", 2600, left}, {"Sampling weight(kg.)", 2000, centre}, {"Estimate total catch(kg.)", 2100, centre}};

} // namespace

// Creates the controls first and connects them last, because the handlers work on the grids and
// buttons made here.
void Form5::createCompositionTab(QWidget* tab)
{
    MSHFlexGrid1 = control<platform::FlexGrid>("MSHFlexGrid1", 120, 120, 6300, 4080, tab);
    Adodc2 = control<platform::RecordNavigator>("Adodc2", 6600, 120, 6300, 330, tab);
    Command8 = control<QPushButton>("Command8", 13020, 120, 600, 330, tab);
    Command8->setText(QStringLiteral("X"));
    Command8->setStyleSheet(QStringLiteral("QPushButton { background: red; }"));
    // Stays disabled until Adodc2_MoveComplete has a group on show, so there is something to
    // delete.
    Command8->setEnabled(false);
    MSHFlexGrid2 = control<platform::FlexGrid>("MSHFlexGrid2", 6600, 540, 7020, 3660, tab);

    handle(Adodc2, &platform::RecordNavigator::moveComplete, &Form5::Adodc2_MoveComplete);
    handle(Command8, &QPushButton::clicked, &Form5::Command8_Click);
}

void Form5::InitSummaryGrid()
{
    search_look::fill(MSHFlexGrid1, summaryColumns, {});
}

void Form5::InitGroupSpeciesGrid()
{
    search_look::fill(MSHFlexGrid2, emptyGroupColumns, {});
}

void Form5::ShowCompositionSummary()
{
    // The leading :: picks the free function; without it the name would resolve to this member,
    // which takes no arguments.
    if (shownOperation())
        ::ShowCompositionSummary(connection_, optid->text(), MSHFlexGrid1);
}

// Rereads the groups of the operation on show; when there is none, the list and the controls are
// left as they are.
void Form5::LoadGroupList()
{
    const std::optional<qint16> operation = shownOperation();
    if (!operation)
        return;
    groups_.clear();
    // Rows of group_main that agree in name, number and total weight collapse into one entry, so
    // they count as one record in the navigator.
    for (const db::Row& row : connection_.query(QStringLiteral("select distinct groupname, groupid, totalsampling "
                                                               "from group_main where optid = ? order by groupid"),
                                                {*operation}))
        groups_.push_back({row.text(QStringLiteral("groupname")),
                           static_cast<qint16>(row.value(QStringLiteral("groupid")).toInt()),
                           row.value(QStringLiteral("totalsampling"))});
    // Without a group Adodc2_MoveComplete returns early, so the caption, the delete button and the
    // species grid are reset here.
    if (groups_.empty()) {
        Adodc2->setRowCount(0);
        Adodc2->setCaption(QStringLiteral("No data"));
        Command8->setEnabled(false);
        InitGroupSpeciesGrid();
        return;
    }
    // Comes after groups_ is filled, because the move handler looks its group up there by way of
    // the navigator.
    Adodc2->setRowCount(static_cast<int>(groups_.size()));
}

const Form5::Group* Form5::currentGroup() const
{
    return currentOf(Adodc2, groups_);
}

// Shows the navigator's current group: its caption first, then its species with their weights.
// Does nothing when currentGroup gives null.
void Form5::Adodc2_MoveComplete()
{
    const Group* group = currentGroup();
    if (!group)
        return;
    // The position counts from 0, so the first of three groups reads "Record 1/3". Name and weight
    // go into one arg call, which keeps a "%4" inside a group name from being taken for a
    // placeholder.
    Adodc2->setCaption(QStringLiteral("Record %1/%2 %3 [Total weight %4 kg.]")
                           .arg(Adodc2->position() + 1)
                           .arg(Adodc2->count())
                           .arg(group->name, platform::numberText(group->totalsampling)));
    Command8->setEnabled(true);

    std::vector<QStringList> species;
    // The inner join leaves out composition rows whose spid has no row in fish. Names sort without
    // regard to ASCII case, and spid settles equal names so that the order stays the same between
    // calls.
    for (const db::Row& row : connection_.query(
             QStringLiteral("select ") + speciesNameSql +
                 QStringLiteral(" as Species, group_composition.totalweight, group_composition.estotal from fish "
                                "inner join group_composition on fish.fishno = group_composition.spid where "
                                "group_composition.groupid = ? and group_composition.optid = ? "
                                "order by Species collate nocase, group_composition.spid"),
             {group->groupid, *shownOperation()}))
        species.push_back({row.text(QStringLiteral("Species")),
                           platform::twoDecimals(row.value(QStringLiteral("totalweight")).toDouble()),
                           platform::twoDecimals(row.value(QStringLiteral("estotal")).toDouble())});
    if (species.empty())
        InitGroupSpeciesGrid();
    else
        search_look::fill(MSHFlexGrid2, groupSpeciesColumns, species);
}

// Removes the group on show once the user agrees; a refusal leaves the data and the display
// untouched.
void Form5::Command8_Click()
{
    const Group* group = currentGroup();
    if (!group)
        return;
    if (!platform::Prompter::current().question(QStringLiteral("Are you sure to delete this group?")))
        return;
    // The group number is read before LoadGroupList clears groups_, so group must not be used
    // after this statement.
    CompositionRecords(connection_).removeGroup(*shownOperation(), group->groupid);
    LoadGroupList();
    // The summary covers the whole operation, so it is rebuilt too; otherwise it would still
    // include the removed group.
    ShowCompositionSummary();
}

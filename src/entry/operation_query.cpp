/*
 * Composes the SQL text for finding operations and runs none of it. A list position goes through
 * criterion() to one row of a fixed table; search() and searchNumbers() put that row's condition
 * into the shared select, and byNumber() puts a test on the number there instead. The values stay
 * as question marks for the caller to bind, one in each statement, so a chosen value never becomes
 * part of the text.
 */
#include "entry/operation_query.h"

namespace OperationQuery {

namespace {

// A vessel or area name may be stored more than once, in any letter case: the
// hits are grouped by operation, so each is found once, and min() makes the
// vessel columns those of its row with the smallest register id.
const QString allColumns =
    QStringLiteral("fishoperation.*, fishing_area.aname, Fishing_gear.guname, Fishing_method.methodname, "
                   "samplingport.samplingname, state.statename, vessel.vesselname, "
                   "min(vessel.vesselid) as smallestvesselid");

// Vessel and area are joined by name, the others by id. Two vessel rows with the same name would
// therefore give one operation two joined rows, which the grouping in statementWhere() folds into
// one.
const QString joins =
    QStringLiteral(" from fishoperation"
                   " inner join samplingport on fishoperation.portid = samplingport.samplingid"
                   " inner join state on samplingport.stateid = state.stateid"
                   " inner join vessel on fishoperation.vesselid = vessel.vesselname"
                   " inner join Fishing_method on Fishing_method.methodid = fishoperation.fishing_method"
                   " inner join Fishing_gear on Fishing_gear.gearid = Fishing_method.gearid"
                   " inner join fishing_area on fishing_area.aname = fishoperation.areaid");

const QString byOptid = QStringLiteral(" order by fishoperation.optid");

QString statementWhere(const QString& columns, const QString& condition)
{
    return QStringLiteral("select ") + columns + joins + QStringLiteral(" where ") + condition +
        QStringLiteral(" group by fishoperation.optid");
}

} // namespace

const std::vector<OperationCriterion>& criteria()
{
    // Built on the first call and kept until the program ends, which lets criterion() hand out
    // pointers into it.
    static const std::vector<OperationCriterion> table = {
        {QStringLiteral("State/Province"), QStringLiteral("select * from state order by statename"),
         QStringLiteral("statename"), QStringLiteral("stateid"), QStringLiteral("samplingport.stateid = ?"), false},
        {QStringLiteral("Sampling Port"), QStringLiteral("select * from samplingport order by samplingname"),
         QStringLiteral("samplingname"), QStringLiteral("samplingid"), QStringLiteral("fishoperation.portid = ?"),
         false},
        {QStringLiteral("Fishing Area"), QStringLiteral("select * from fishing_area order by aname"),
         QStringLiteral("describ"), QStringLiteral("aname"), QStringLiteral("fishoperation.areaid = ?"), false},
        {QStringLiteral("Vessel"), QStringLiteral("select * from vessel order by vesselname"),
         QStringLiteral("vesselname"), QStringLiteral("vesselid"), QStringLiteral("fishoperation.vesselid = ?"), true},
        {QStringLiteral("Fishing Gear"), QStringLiteral("select * from Fishing_gear order by guname"),
         QStringLiteral("guname"), QStringLiteral("gearid"), QStringLiteral("Fishing_method.gearid = ?"), false},
    };
    return table;
}

const OperationCriterion* criterion(int index)
{
    const auto& table = criteria();
    // Positions 0 to 4 give an entry; 5 and -1, which a combo box reports for no selection, give
    // nullptr. The sign is tested before the cast, because -1 would become a huge size_t.
    return index >= 0 && index < static_cast<int>(table.size()) ? &table[static_cast<size_t>(index)] : nullptr;
}

QString search(const OperationCriterion& criterion, const QString& extraColumns)
{
    // The column lists are simply run together, so extraColumns must bring its own leading comma.
    return statementWhere(allColumns + extraColumns, criterion.condition) + byOptid;
}

QString searchNumbers(const OperationCriterion& criterion)
{
    return statementWhere(QStringLiteral("fishoperation.optid"), criterion.condition) + byOptid;
}

QString byNumber(const QString& extraColumns)
{
    return statementWhere(allColumns + extraColumns, QStringLiteral("fishoperation.optid = ?"));
}

} // namespace OperationQuery

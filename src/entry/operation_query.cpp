#include "entry/operation_query.h"

#include "db/names_once.h"

namespace OperationQuery {

namespace {

const QString allColumns =
    QStringLiteral("fishoperation.*, fishing_area.aname, Fishing_gear.guname, Fishing_method.methodname, "
                   "samplingport.samplingname, state.statename, vessel.vesselname");

// Each vessel and area name is joined once, so an operation is found once even
// where a name is stored twice.
const QString joins =
    QStringLiteral(" from fishoperation"
                   " inner join samplingport on fishoperation.portid = samplingport.samplingid"
                   " inner join state on samplingport.stateid = state.stateid"
                   " inner join %1 vessel on fishoperation.vesselid = vessel.vesselname"
                   " inner join Fishing_method on Fishing_method.methodid = fishoperation.fishing_method"
                   " inner join Fishing_gear on Fishing_gear.gearid = Fishing_method.gearid"
                   " inner join %2 fishing_area on fishing_area.aname = fishoperation.areaid")
        .arg(db::vesselOnce, db::areaOnce);

const QString byOptid = QStringLiteral(" order by fishoperation.optid");

} // namespace

QString statementOf(const QString& columns)
{
    return QStringLiteral("select ") + columns + joins;
}

QString statement(const QString& extraColumns)
{
    return statementOf(allColumns + extraColumns);
}

const std::vector<OperationCriterion>& criteria()
{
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
    return index >= 0 && index < static_cast<int>(table.size()) ? &table[static_cast<size_t>(index)] : nullptr;
}

QString search(const OperationCriterion& criterion, const QString& extraColumns)
{
    return statement(extraColumns) + QStringLiteral(" where ") + criterion.condition + byOptid;
}

QString searchNumbers(const OperationCriterion& criterion)
{
    return statementOf(QStringLiteral("fishoperation.optid")) + QStringLiteral(" where ") + criterion.condition +
        byOptid;
}

QString byNumber(const QString& extraColumns)
{
    return statement(extraColumns) + QStringLiteral(" where fishoperation.optid = ?");
}

} // namespace OperationQuery

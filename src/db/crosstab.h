#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <vector>

namespace db {

class Connection;

// How the rows or the columns of a crosstab are ordered.
enum class HeadingOrder {
    AsRead, // in the order the statement returns them
    TextAscending, // by the shown heading text
    TextDescending,
};

struct CrosstabLayout {
    // The statement returns these leading columns as a row's heading, then the
    // column heading, then the value.
    int rowHeadings = 1;
    // The header texts above the row-heading columns.
    QStringList rowHeadingNames;
    HeadingOrder rowOrder = HeadingOrder::AsRead;
    HeadingOrder columnOrder = HeadingOrder::TextAscending;
    // How a heading value of result column `column` is shown; its plain text by default.
    std::function<QString(int column, const QVariant& value)> heading;
    // How a value is shown; its plain text by default.
    std::function<QString(const QVariant& value)> value;
};

// A crosstab as grid rows: the header (row-heading names, then one heading per
// column), then one row per distinct row heading. A cell without data is empty.
struct Crosstab {
    QStringList header;
    std::vector<QStringList> rows;

    bool isEmpty() const { return rows.empty(); }
};

// Runs one grouped statement (row headings, column heading, value) and pivots
// its rows: each value lands under its own column whatever the column order.
Crosstab crosstab(const Connection& connection, const QString& sql, const QVariantList& params,
                  const CrosstabLayout& layout);

} // namespace db

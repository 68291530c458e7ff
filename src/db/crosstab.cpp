/*
 * Pivots the rows of one read into a grid held in memory. A single pass over the result gives each
 * distinct row heading and column heading an index in order of first appearance, and files the
 * value's text under that pair of indexes. The two heading lists are then ordered separately, as
 * permutations of those indexes, and the grid is built by walking both permutations.
 */
#include "db/crosstab.h"

#include <QHash>

#include <algorithm>
#include <numeric>

#include "db/connection.h"
#include "db/letter_case.h"

namespace db {

namespace {

// The order of heading texts: letter case aside, then by case.
bool headingLess(const QString& left, const QString& right)
{
    const int folded = compareLetterCase(left, right);
    // "Abc" and "abc" fold alike, so the plain comparison decides and puts "Abc" first; without it
    // their order would depend on the read.
    return folded != 0 ? folded < 0 : left < right;
}

// The positions 0..count-1 in the order asked of their texts.
std::vector<int> ordered(int count, HeadingOrder order, const std::function<QString(int)>& textOf)
{
    std::vector<int> positions(static_cast<size_t>(count));
    std::iota(positions.begin(), positions.end(), 0);
    if (order == HeadingOrder::AsRead)
        return positions;
    std::vector<QString> texts;
    texts.reserve(positions.size());
    for (int i = 0; i < count; ++i)
        texts.push_back(textOf(i));
    std::stable_sort(positions.begin(), positions.end(), [&](int a, int b) {
        const QString& left = texts[static_cast<size_t>(a)];
        const QString& right = texts[static_cast<size_t>(b)];
        // Descending swaps the arguments; negating the result would make equal texts each precede
        // the other, which std::stable_sort does not allow.
        return order == HeadingOrder::TextAscending ? headingLess(left, right) : headingLess(right, left);
    });
    return positions;
}

} // namespace

Crosstab crosstab(const Connection& connection, const QString& sql, const QVariantList& params,
                  const CrosstabLayout& layout)
{
    const auto headingText = [&](int column, const QVariant& value) {
        return layout.heading ? layout.heading(column, value) : value.toString();
    };
    const auto valueText = [&](const QVariant& value) { return layout.value ? layout.value(value) : value.toString(); };

    const Rows result = connection.query(sql, params);
    const int headings = layout.rowHeadings;

    // Distinct row headings and column headings in the order read, and each value
    // by (row, column).
    std::vector<QStringList> rowHeadings;
    QHash<QString, int> rowIndex;
    QStringList columns;
    QHash<QString, int> columnIndex;
    QHash<qint64, QString> cells;
    for (const Row& row : result) {
        QStringList rowHeading;
        for (int c = 0; c < headings; ++c)
            rowHeading << headingText(c, row.column(c));
        // Rows are grouped by their shown text, so two values formatted alike share a row. The
        // separator keeps ("ab", "c") apart from ("a", "bc"), which would otherwise both join to
        // "abc".
        const QString rowKey = rowHeading.join(QChar(0x1f));
        auto r = rowIndex.constFind(rowKey);
        if (r == rowIndex.constEnd()) {
            r = rowIndex.insert(rowKey, static_cast<int>(rowHeadings.size()));
            rowHeadings.push_back(rowHeading);
        }
        const QString column = headingText(headings, row.column(headings));
        auto c = columnIndex.constFind(column);
        if (c == columnIndex.constEnd()) {
            c = columnIndex.insert(column, static_cast<int>(columns.size()));
            columns << column;
        }
        // The row index fills the upper 32 bits: row 2, column 3 gives 8589934595. A second value
        // for the same pair replaces the first.
        cells.insert(qint64(*r) << 32 | *c, valueText(row.column(headings + 1)));
    }

    const std::vector<int> rowOrder = ordered(static_cast<int>(rowHeadings.size()), layout.rowOrder, [&](int r) {
        return rowHeadings[static_cast<size_t>(r)].join(QChar(0x1f));
    });
    const std::vector<int> columnOrder =
        ordered(static_cast<int>(columns.size()), layout.columnOrder, [&](int c) { return columns[c]; });

    Crosstab table;
    table.header = layout.rowHeadingNames;
    while (table.header.size() < headings)
        table.header << QString();
    for (int c : columnOrder)
        table.header << columns[c];
    table.rows.reserve(rowOrder.size());
    for (int r : rowOrder) {
        QStringList cellsOfRow = rowHeadings[static_cast<size_t>(r)];
        // r and c are indexes from the first pass, not places in the ordered grid, so the keys
        // still match; a pair never read gives an empty string.
        for (int c : columnOrder)
            cellsOfRow << cells.value(qint64(r) << 32 | c);
        table.rows.push_back(std::move(cellsOfRow));
    }
    return table;
}

} // namespace db

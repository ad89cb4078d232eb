/*
 * Computes where the cells of a PdfTable fall inside a box, without drawing anything. columnWidths
 * settles one width per column. layoutPdfTable then stacks the rows from the top of the box
 * downwards and gives each cell the x range of its columns and the y range of its row. Both steps
 * fail with a message instead of letting the table spill out of the box.
 */
#include "export/pdftable.h"

#include <algorithm>
#include <numeric>

namespace
{

constexpr double rowHeightPerFontSize = 2.0;

std::optional<std::vector<double>> columnWidths(const PdfTable& table, double tableWidth,
                                                QString& error)
{
    int columnCount = 0;
    for (const PdfTableCell& cell : table.cells)
        columnCount = std::max(columnCount, cell.column + cell.columnSpan - 1);
    std::vector<double> widths(static_cast<size_t>(columnCount), -1.0);
    for (const PdfTableCell& cell : table.cells) {
        double& width = widths[static_cast<size_t>(cell.column - 1)];
        // The first single-column cell with a positive width fixes its column's width. Later cells
        // in that column are ignored, and spanning cells never set one.
        if (cell.columnSpan == 1 && cell.columnWidth > 0 && width < 0)
            width = cell.widthIsPercent ? tableWidth * cell.columnWidth / 100 : cell.columnWidth;
    }
    double given = 0;
    int open = 0;
    for (double width : widths) {
        if (width < 0)
            ++open;
        else
            given += width;
    }
    // Open columns need a positive remainder. In a box 300 wide, a column 1 at 50% takes 150 and
    // the open column 2 gets the other 150; at 100%, column 2 would get nothing and the layout
    // fails.
    if (given > tableWidth + 1e-6 || (open > 0 && given >= tableWidth)) {
        error = QStringLiteral("table columns are wider than the box");
        return std::nullopt;
    }
    for (double& width : widths)
        if (width < 0) width = (tableWidth - given) / open;
    return widths;
}

} // namespace

std::optional<PdfTableLayout> layoutPdfTable(const PdfTable& table, const PdfBox& box,
                                             QString& error)
{
    if (table.cells.empty()) {
        error = QStringLiteral("table has no cells");
        return std::nullopt;
    }
    const std::optional<std::vector<double>> widths = columnWidths(table, box.width, error);
    if (!widths) return std::nullopt;

    int rowCount = 0;
    for (const PdfTableCell& cell : table.cells)
        rowCount = std::max(rowCount, cell.row);
    std::vector<double> heights(static_cast<size_t>(rowCount), 0.0);
    for (const PdfTableCell& cell : table.cells) {
        double& height = heights[static_cast<size_t>(cell.row - 1)];
        // A row holding 14-point and 12-point text is 28 points high.
        height = std::max(height, rowHeightPerFontSize * cell.fontSize);
    }

    PdfTableLayout layout;
    double top = box.y + box.height;
    for (double height : heights) {
        top -= height;
        layout.rows.push_back({box.x, top, box.width, height});
    }
    // All rows are built first and the fit is checked afterwards, so the check sees the bottom of
    // the last row.
    if (top < box.y - 1e-6) {
        error = QStringLiteral("table rows are higher than the box");
        return std::nullopt;
    }
    for (const PdfTableCell& cell : table.cells) {
        // x adds up the widths of the columns before the cell; width adds up the columns it spans.
        const auto first = widths->begin() + (cell.column - 1);
        const double x = box.x + std::accumulate(widths->begin(), first, 0.0);
        const double width = std::accumulate(first, first + cell.columnSpan, 0.0);
        PdfBox row = layout.rows[static_cast<size_t>(cell.row - 1)];
        layout.cells.push_back({x, row.y, width, row.height});
    }
    return layout;
}

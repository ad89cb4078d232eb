#pragma once

#include <QString>

#include <optional>
#include <vector>

// One cell of a table built with add_table_cell: its place (columns and rows count from 1),
// its text line and how the text sits in it.
struct PdfTableCell {
    int column = 1;
    int row = 1;
    int columnSpan = 1;
    QString text;
    int font = -1;
    double fontSize = 0;
    bool centred = false;
    double columnWidth = 0; // points, or a share of the table width when widthIsPercent
    bool widthIsPercent = false;
};

struct PdfTable {
    std::vector<PdfTableCell> cells;
};

struct PdfBox {
    double x = 0;
    double y = 0; // lower edge; the page's origin is its lower left corner
    double width = 0;
    double height = 0;
};

// Where each cell and each row of a table falls when it is fitted into box from the top down;
// the vectors run in the order of table.cells and of the rows 1, 2, ...
struct PdfTableLayout {
    std::vector<PdfBox> cells;
    std::vector<PdfBox> rows;
};

// Columns without a given width share what the others leave; a row is twice as high as its
// largest text. Fails (nullopt and error) when the table does not fit into box.
std::optional<PdfTableLayout> layoutPdfTable(const PdfTable& table, const PdfBox& box,
                                             QString& error);

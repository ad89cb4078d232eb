// Draws the window's action images (32x32 PNGs) into the folder given as the only argument.
// Run by hand when the artwork changes; the PNGs are committed and compiled in as resources.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace
{

// The shared palette: ink for outlines and dark text, tileFill for tile backgrounds, accent for
// highlighted parts, and strike for crossing out and the red elements.
const QColor ink(52, 64, 77);
const QColor tileFill(246, 247, 249);
const QColor accent(38, 110, 200);
const QColor strike(210, 40, 40);

using Artwork = std::function<void(QPainter&)>;

// The square starts at 1.5 so that its 1.5-wide pen, half on each side of the path, stays inside
// the image: from 1.5 - 0.75 = 0.75 to 30.5 + 0.75 = 31.25.
void drawTile(QPainter& painter)
{
    painter.setPen(QPen(ink, 1.5));
    painter.setBrush(tileFill);
    painter.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 5, 5);
}

// Centres the text in the whole 32x32 image in bold at the given pixel size. Qt falls back to
// another font when the named one is not installed, so the glyphs depend on the machine that draws
// them.
void drawCharacter(QPainter& painter, const QString& text, const QColor& colour, int pixelSize)
{
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, text);
}

void drawStrike(QPainter& painter)
{
    // Runs from lower left to upper right over whatever is already drawn, so callers draw it last.
    painter.setPen(QPen(strike, 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(6, 26), QPointF(26, 6));
}

// An isometric cube; `face` 0 none, 1 top, 2 left-front, 3 right-front filled in the accent.
void drawCube(QPainter& painter, int face)
{
    // centre is a corner of all three faces; the top face is a diamond and the other two hang
    // below it.
    const QPointF top(16, 5), left(6, 10.5), right(26, 10.5), centre(16, 16);
    const QPointF bottom(16, 28), bottomLeft(6, 22.5), bottomRight(26, 22.5);
    const QPolygonF faces[] = {{top, right, centre, left},
                               {left, centre, bottom, bottomLeft},
                               {centre, right, bottomRight, bottom}};
    const QColor shades[] = {QColor(225, 232, 240), QColor(190, 204, 220), QColor(160, 178, 198)};
    painter.setPen(QPen(ink, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (int i = 0; i < 3; ++i) {
        // face is compared with i + 1, so 0 matches no face and all three keep their shades.
        painter.setBrush(face == i + 1 ? accent : shades[i]);
        painter.drawPolygon(faces[i]);
    }
}

// A tile with one accent character drawn at pixel size 20.
void drawViewTile(QPainter& painter, const QString& character)
{
    drawTile(painter);
    drawCharacter(painter, character, accent, 20);
}

void drawTriangles(QPainter& painter)
{
    painter.setPen(QPen(QColor(110, 110, 110), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    // The three inner lines join the midpoints of the sides: (11,16) and (21,16) on the slanted
    // sides and (16,25) on the base, which splits the outline into four triangles.
    painter.drawPolygon(QPolygonF({QPointF(6, 25), QPointF(16, 7), QPointF(26, 25)}));
    painter.drawLine(QPointF(11, 16), QPointF(21, 16));
    painter.drawLine(QPointF(11, 16), QPointF(16, 25));
    painter.drawLine(QPointF(21, 16), QPointF(16, 25));
}

void drawStripes(QPainter& painter, const QList<QColor>& colours)
{
    drawTile(painter);
    // The stripes share the 24-pixel inner width evenly, so five colours give 4.8 pixels each. The
    // extra 0.3 makes each stripe overlap the next one's edge.
    const double width = 24.0 / static_cast<double>(colours.size());
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < colours.size(); ++i) {
        painter.setBrush(colours[i]);
        painter.drawRect(QRectF(4 + i * width, 6, width + 0.3, 20));
    }
    painter.setPen(QPen(ink, 1));
    painter.setBrush(Qt::NoBrush);
    // The frame is drawn after the stripes so it lies on top of their edges.
    painter.drawRect(QRectF(4, 6, 24, 20));
}

void drawSun(QPainter& painter, const QPointF& centre, double radius)
{
    painter.setPen(QPen(QColor(230, 150, 0), 2, Qt::SolidLine, Qt::RoundCap));
    // Eight rays at 45-degree steps, each reaching from radius + 2 to radius + 5 from the centre;
    // save and restore undo each ray's translate and rotate.
    for (int ray = 0; ray < 8; ++ray) {
        painter.save();
        painter.translate(centre);
        painter.rotate(45.0 * ray);
        painter.drawLine(QPointF(radius + 2, 0), QPointF(radius + 5, 0));
        painter.restore();
    }
    // The disc is filled after the rays and without a pen, covering their inner ends.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 196, 0));
    painter.drawEllipse(centre, radius, radius);
}

// Each name becomes a PNG file name once ".png" is added. The list is built on the first call and
// drawn in this order.
const std::vector<std::pair<QString, Artwork>>& artworks()
{
    static const std::vector<std::pair<QString, Artwork>> list = {
        {"daruzizi",
         [](QPainter& p) {
             // This artwork has no tile behind it: a sun at upper left beside a tall block and a
             // short one.
             drawSun(p, QPointF(11, 10), 5);
             p.setPen(QPen(ink, 1.5));
             p.setBrush(QColor(120, 160, 210));
             p.drawRect(QRectF(17, 12, 11, 18));
             p.setBrush(QColor(190, 204, 220));
             p.drawRect(QRectF(5, 20, 10, 10));
         }},
        {"iso",
         [](QPainter& p) {
             drawTile(p);
             drawCube(p, 0);
         }},
        {"top", [](QPainter& p) { drawViewTile(p, QStringLiteral("顶")); }},
        {"front", [](QPainter& p) { drawViewTile(p, QStringLiteral("正")); }},
        {"right", [](QPainter& p) { drawViewTile(p, QStringLiteral("右")); }},
        {"back", [](QPainter& p) { drawViewTile(p, QStringLiteral("后")); }},
        {"left", [](QPainter& p) { drawViewTile(p, QStringLiteral("左")); }},
        {"pdf",
         [](QPainter& p) {
             drawTile(p);
             p.setPen(Qt::NoPen);
             p.setBrush(strike);
             p.drawRoundedRect(QRectF(4, 10, 24, 12), 2, 2);
             // White lettering on the red bar drawn just before it.
             drawCharacter(p, QStringLiteral("PDF"), Qt::white, 10);
         }},
        {"sketchup",
         [](QPainter& p) {
             drawTile(p);
             drawCube(p, 0);
             p.setPen(Qt::NoPen);
             p.setBrush(ink);
             p.drawRoundedRect(QRectF(4, 19, 24, 10), 2, 2);
             // The lettering is drawn directly at 9 pixels inside the dark bar, not through
             // drawCharacter.
             QFont font(QStringLiteral("DejaVu Sans"));
             font.setPixelSize(9);
             font.setBold(true);
             p.setFont(font);
             p.setPen(Qt::white);
             p.drawText(QRectF(4, 19, 24, 10), Qt::AlignCenter, QStringLiteral("OBJ"));
         }},
        {"snap",
         [](QPainter& p) {
             drawTile(p);
             p.setPen(QPen(ink, 1.5));
             p.setBrush(QColor(190, 204, 220));
             p.drawRoundedRect(QRectF(5, 10, 22, 15), 3, 3);
             p.drawRect(QRectF(11, 7, 8, 3));
             p.setBrush(accent);
             p.drawEllipse(QPointF(16, 17.5), 5, 5);
         }},
        {"close",
         [](QPainter& p) {
             drawTile(p);
             p.setPen(QPen(strike, 3.5, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(10, 10), QPointF(22, 22));
             p.drawLine(QPointF(22, 10), QPointF(10, 22));
         }},
        {"txt",
         [](QPainter& p) {
             drawTile(p);
             drawCharacter(p, QStringLiteral("文"), ink, 20);
         }},
        {"txt_no",
         [](QPainter& p) {
             drawTile(p);
             drawCharacter(p, QStringLiteral("文"), QColor(170, 176, 184), 20);
             drawStrike(p);
         }},
        {"line",
         [](QPainter& p) {
             drawTile(p);
             drawTriangles(p);
         }},
        {"line_no",
         [](QPainter& p) {
             drawTile(p);
             drawTriangles(p);
             drawStrike(p);
         }},
        {"color_morden",
         [](QPainter& p) {
             // Five stripes, left to right in the listed colour order.
             drawStripes(p, {QColor(255, 63, 0), QColor(255, 191, 0), QColor(63, 255, 0),
                             QColor(0, 255, 191), QColor(0, 63, 255)});
         }},
        {"color_classic",
         [](QPainter& p) {
             drawStripes(p, {QColor(255, 0, 0), QColor(255, 255, 0), QColor(0, 255, 255),
                             QColor(255, 0, 255), QColor(0, 0, 0)});
         }},
        {"background",
         [](QPainter& p) {
             drawTile(p);
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(173, 199, 141));
             // The square is split along its diagonal from upper right to lower left, green above
             // and grey below, and then framed.
             p.drawPolygon(QPolygonF({QPointF(5, 5), QPointF(27, 5), QPointF(5, 27)}));
             p.setBrush(QColor(192, 192, 192));
             p.drawPolygon(QPolygonF({QPointF(27, 5), QPointF(27, 27), QPointF(5, 27)}));
             p.setPen(QPen(ink, 1));
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(5, 5, 22, 22));
         }},
    };
    return list;
}

} // namespace

int main(int argc, char** argv)
{
    // Made before the argument check because drawing text with QPainter needs the font database
    // that a QGuiApplication sets up.
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        qWarning("usage: drawicons <output folder>");
        return 2;
    }
    // The folder is not created. If it is missing, the first save fails and the program exits with
    // 1.
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (const auto& [name, draw] : artworks()) {
        // ARGB32 filled with transparency keeps everything outside the drawn shapes transparent,
        // such as the corners of a rounded tile.
        QImage image(32, 32, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        draw(painter);
        // Painting has to end before the image is saved.
        painter.end();
        const QString path = folder.filePath(name + QStringLiteral(".png"));
        // Stops at the first file that cannot be written; files saved before it stay in place.
        if (!image.save(path, "PNG")) {
            qWarning("cannot write %s", qPrintable(path));
            return 1;
        }
    }
    return 0;
}

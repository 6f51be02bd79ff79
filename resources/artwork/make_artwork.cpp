// Draws Brixel's own artwork (header logo, desktop icon, the black strips' pictures, button icons) into
// the PNG files under resources/. Run it again after changing a drawing:
//   g++ -std=c++20 -fPIC resources/artwork/make_artwork.cpp -o /tmp/make_artwork \
//       $(pkg-config --cflags --libs Qt6Gui) && QT_QPA_PLATFORM=offscreen /tmp/make_artwork resources
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <cmath>
#include <functional>

namespace {

// Shared palette used by the camera, the badges and the button icons, so every picture is drawn
// from the same few colours.
const QColor kBlue(0x1f, 0x6f, 0xb2);
const QColor kDarkBlue(0x16, 0x3e, 0x6b);
const QColor kOrange(0xf3, 0x9c, 0x12);
const QColor kGreen(0x2e, 0x9e, 0x44);
const QColor kRed(0xd6, 0x45, 0x41);
const QColor kGrey(0x55, 0x5b, 0x63);

// Output root, set once by main before any drawing; Save joins it with relative names such as
// "art/logo.png", and QImage::save does not create folders, so every subfolder must already exist.
QString g_out;

void Save(const QImage& image, const QString& name) {
  // The first failed write stops the whole run through qFatal; files saved before it stay on disk.
  if (!image.save(g_out + "/" + name, "PNG")) qFatal("cannot write %s", qPrintable(name));
}

QImage Canvas(int w, int h, QColor fill = Qt::transparent) {
  // Premultiplied ARGB lets antialiased edges blend correctly against transparency; the default
  // transparent fill gives icons a see-through background, while the logo and strips pass white or
  // black.
  QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
  image.fill(fill);
  return image;
}

void Smooth(QPainter& p) {
  // Most shapes sit on fractional coordinates or under scale and rotate transforms, so without
  // these hints their edges would be jagged.
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
}

// A small landscape photo: sky, sun, two hills and a lake, inside a white print border.
void DrawPrint(QPainter& p, QRectF r, int variant) {
  // DrawPrint changes the pen, brush and clip; restore undoes them, while callers save and restore
  // their own translate and rotate around each call.
  p.save();
  // Soft shadow.
  for (int i = 4; i >= 1; --i) {
    // Four copies at alpha 28, offset from (3.2, 4.8) down to (0.8, 1.2), overlap most next to the
    // print, so the shadow darkens toward it and fades outward.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 28));
    p.drawRoundedRect(r.translated(i * 0.8, i * 1.2), 2, 2);
  }
  p.setBrush(QColor(250, 250, 247));
  p.drawRoundedRect(r, 2, 2);
  // The photo is inset 6 on three sides and 16 at the bottom for the wider lower margin of a
  // print: a 92 x 80 print gives an 80 x 58 photo.
  const QRectF photo = r.adjusted(6, 6, -6, -16);
  // The clip keeps the sun, hills and lake inside the photo, so the hill paths can start on its
  // corners without spilling onto the white border.
  p.setClipRect(photo);
  QLinearGradient sky(photo.topLeft(), photo.bottomLeft());
  const QColor skies[3][2] = {{QColor(0x7f, 0xc4, 0xf0), QColor(0xd9, 0xf0, 0xff)},
                              {QColor(0xf6, 0x8b, 0x4a), QColor(0xfc, 0xdc, 0x8e)},
                              {QColor(0x4a, 0x90, 0xd9), QColor(0xb8, 0xe0, 0xf7)}};
  // The sky picks its colours with variant % 3, but the sun, hill and lake choices compare with 1
  // and 2 directly; every caller passes only 0, 1 or 2.
  sky.setColorAt(0, skies[variant % 3][0]);
  sky.setColorAt(1, skies[variant % 3][1]);
  p.fillRect(photo, sky);
  p.setBrush(variant == 1 ? QColor(0xff, 0xf1, 0xb0) : QColor(0xff, 0xd5, 0x4f));
  // The sun sits 72% across and 30% down; both radii are 9% of the width so it stays round when
  // the photo is not square (7.2 for an 80-wide photo).
  p.drawEllipse(QPointF(photo.left() + photo.width() * 0.72, photo.top() + photo.height() * 0.3),
                photo.width() * 0.09, photo.width() * 0.09);
  QPainterPath far_hill;
  // Each hill is a closed shape: up the left edge, along quadratic curves to the right edge, then
  // down to the bottom corner. The near hill is drawn second, so it covers the far one.
  far_hill.moveTo(photo.bottomLeft());
  far_hill.lineTo(photo.left(), photo.top() + photo.height() * 0.62);
  far_hill.quadTo(photo.left() + photo.width() * 0.35, photo.top() + photo.height() * 0.30,
                  photo.left() + photo.width() * 0.7, photo.top() + photo.height() * 0.60);
  far_hill.quadTo(photo.right() - photo.width() * 0.1, photo.top() + photo.height() * 0.5, photo.right(),
                  photo.top() + photo.height() * 0.56);
  far_hill.lineTo(photo.bottomRight());
  p.setBrush(variant == 1 ? QColor(0x8a, 0x5a, 0x7a) : QColor(0x5f, 0xa8, 0x5a));
  p.drawPath(far_hill);
  QPainterPath near_hill;
  near_hill.moveTo(photo.bottomLeft());
  near_hill.lineTo(photo.left(), photo.top() + photo.height() * 0.82);
  near_hill.quadTo(photo.left() + photo.width() * 0.55, photo.top() + photo.height() * 0.58, photo.right(),
                   photo.top() + photo.height() * 0.80);
  near_hill.lineTo(photo.bottomRight());
  p.setBrush(variant == 1 ? QColor(0x4b, 0x35, 0x55) : QColor(0x3b, 0x7d, 0x3a));
  p.drawPath(near_hill);
  if (variant == 2) {
    // Alpha 200 lets the hills show faintly through the lake band over the lowest 16% of the
    // photo.
    p.setBrush(QColor(0x2f, 0x6e, 0xb5, 200));
    p.drawRect(QRectF(photo.left(), photo.bottom() - photo.height() * 0.16, photo.width(), photo.height() * 0.16));
  }
  p.restore();
}

void DrawCamera(QPainter& p, QRectF r) {
  // Body.
  const QRectF body(r.left(), r.top() + r.height() * 0.2, r.width(), r.height() * 0.8);
  // The top hump is 30% of r's height and starts at r.top, while the body fills the lower 80%, so
  // the two overlap by 10% and read as one outline. Nothing is saved or restored: the caller's pen
  // ends up as NoPen.
  QPainterPath top;
  top.addRoundedRect(QRectF(r.left() + r.width() * 0.28, r.top(), r.width() * 0.36, r.height() * 0.3), r.height() * 0.06,
                     r.height() * 0.06);
  // One gradient spans the body alone; the part of the hump above the body's top takes the
  // gradient's first colour, because Qt pads beyond the ends.
  QLinearGradient g(body.topLeft(), body.bottomLeft());
  g.setColorAt(0, kBlue.lighter(125));
  g.setColorAt(1, kDarkBlue);
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawPath(top);
  p.drawRoundedRect(body, r.height() * 0.14, r.height() * 0.14);
  // Grip stripe and flash.
  p.setBrush(QColor(255, 255, 255, 40));
  // A translucent white band across 28% to 38% of the body's height.
  p.drawRect(QRectF(body.left(), body.top() + body.height() * 0.28, body.width(), body.height() * 0.1));
  p.setBrush(kOrange);
  p.drawRoundedRect(QRectF(body.left() + body.width() * 0.08, body.top() + body.height() * 0.1, body.width() * 0.14,
                           body.height() * 0.12),
                    2, 2);
  // Lens.
  const QPointF c = body.center() + QPointF(0, body.height() * 0.04);
  // Worked example for the logo's r of height 38: the body is 30.4 high, so the rim radius is
  // 12.16, the glass 9.5 and the highlight 1.9.
  const double radius = body.height() * 0.40;
  p.setBrush(QColor(0xe8, 0xee, 0xf4));
  p.drawEllipse(c, radius, radius);
  // The gradient's focus is shifted up and left of the lens centre, so the glass looks lit from
  // the upper left.
  QRadialGradient lens(c - QPointF(radius * 0.25, radius * 0.25), radius * 0.9);
  lens.setColorAt(0, QColor(0x6c, 0xb6, 0xf0));
  lens.setColorAt(0.55, QColor(0x1b, 0x3a, 0x5c));
  lens.setColorAt(1, QColor(0x0b, 0x16, 0x24));
  p.setBrush(lens);
  p.drawEllipse(c, radius * 0.78, radius * 0.78);
  p.setBrush(QColor(255, 255, 255, 190));
  p.drawEllipse(c - QPointF(radius * 0.3, radius * 0.3), radius * 0.16, radius * 0.16);
}

void MakeLogo() {
  // A 75 x 55 white logo: the camera fills rows 3 to 41 and the name sits in the band from 42 to
  // 52.
  QImage image = Canvas(75, 55, Qt::white);
  QPainter p(&image);
  Smooth(p);
  DrawCamera(p, QRectF(13, 3, 49, 38));
  p.setPen(kDarkBlue);
  // The font is asked for by family; if it is missing Qt substitutes another, so the logo depends
  // on the fonts of the machine that runs this. A pixel size keeps the text size apart from screen
  // resolution.
  QFont f("DejaVu Sans");
  f.setPixelSize(8);
  f.setBold(true);
  f.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
  p.setFont(f);
  p.drawText(QRectF(0, 42, 75, 10), Qt::AlignCenter, "BRIXEL");
  // Painting ends before the image is written, so the saved file holds every stroke.
  p.end();
  Save(image, "art/logo.png");

  // With 4 px margins at the sides and 10 at the top and bottom, the 56 x 44 camera sits centred
  // on the 64 x 64 icon.
  QImage icon = Canvas(64, 64);
  QPainter q(&icon);
  Smooth(q);
  DrawCamera(q, QRectF(4, 10, 56, 44));
  q.end();
  Save(icon, "art/brixel-icon.png");
}

// The application icon for desktop menus, in the hicolor theme's usual sizes: the same camera
// as the window icon, drawn afresh at each size instead of scaling one picture, so the small
// ones stay sharp. desktop/nl.brixel.Brixel.svg is its scalable twin.
void MakeAppIcons() {
  // Every size is drawn in the same 64-unit coordinates under a scale: at 16 the factor 0.25 turns
  // the 56 x 44 camera into 14 x 11 pixels, antialiased at that size.
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    QImage icon = Canvas(size, size);
    QPainter p(&icon);
    Smooth(p);
    p.scale(size / 64.0, size / 64.0);
    DrawCamera(p, QRectF(4, 10, 56, 44));
    p.end();
    // One file per size under desktop/icons/<size>/, and each of those folders must already exist.
    Save(icon, QStringLiteral("desktop/icons/%1/nl.brixel.Brixel.png").arg(size));
  }
}

void MakeStrips() {
  {
    // Both strip pictures are 185 x 216: black, with a radial glow from (92, 110) that reaches
    // black at radius 120.
    QImage image = Canvas(185, 216, Qt::black);
    QPainter p(&image);
    Smooth(p);
    QRadialGradient glow(QPointF(92, 110), 120);
    glow.setColorAt(0, QColor(0x1f, 0x3c, 0x5e));
    glow.setColorAt(1, Qt::black);
    p.fillRect(image.rect(), glow);
    // Each print is centred near (x, y) and turned by angle degrees. Its rectangle runs from -46
    // to 46 and from -38 to 42 around the origin, so it turns about its own middle; later entries
    // are drawn on top.
    const struct {
      double x, y, angle;
      int variant;
    } prints[] = {{60, 78, -14, 1}, {122, 92, 10, 2}, {92, 128, -3, 0}};
    for (const auto& pr : prints) {
      p.save();
      p.translate(pr.x, pr.y);
      p.rotate(pr.angle);
      DrawPrint(p, QRectF(-46, -38, 92, 80), pr.variant);
      p.restore();
    }
    p.end();
    Save(image, "art/strip-step1.png");
  }
  {
    QImage image = Canvas(185, 216, Qt::black);
    QPainter p(&image);
    Smooth(p);
    QRadialGradient glow(QPointF(92, 110), 120);
    glow.setColorAt(0, QColor(0x1d, 0x4a, 0x2c));
    glow.setColorAt(1, Qt::black);
    p.fillRect(image.rect(), glow);
    // A stack of three unturned prints, each 8 to the right and 10 lower than the last, with
    // variants 1, 2 and 0; a larger turned print then covers them.
    for (int i = 0; i < 3; ++i) {
      p.save();
      p.translate(58 + i * 8, 74 + i * 10);
      DrawPrint(p, QRectF(-40, -34, 80, 70), (i + 1) % 3);
      p.restore();
    }
    p.save();
    p.translate(118, 122);
    p.rotate(6);
    DrawPrint(p, QRectF(-44, -36, 88, 76), 0);
    p.restore();
    // A check mark badge: the photos are done.
    const QPointF c(132, 168);
    // A shadow disc offset by (1.5, 2) is drawn first, then the green disc of radius 22 and the
    // white tick on it.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawEllipse(c + QPointF(1.5, 2), 22, 22);
    p.setBrush(kGreen);
    p.drawEllipse(c, 22, 22);
    QPen tick(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(tick);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({c + QPointF(-10, 1), c + QPointF(-3, 8), c + QPointF(11, -8)}));
    p.end();
    Save(image, "art/strip-step3.png");
  }
}

// Icons are drawn on a 40 x 40 canvas; the buttons show them at 20 x 20.
void MakeIcon(const QString& name, const std::function<void(QPainter&)>& draw) {
  // Each icon's lambda draws in these 40 x 40 coordinates; painting ends before the file is saved
  // as icons/<name>.png.
  QImage image = Canvas(40, 40);
  QPainter p(&image);
  Smooth(p);
  draw(p);
  p.end();
  Save(image, "icons/" + name + ".png");
}

void MiniPhoto(QPainter& p, QRectF r) {
  // A framed white card with a sky, a hill and a sun inset 4 px. It leaves the pen as NoPen and
  // the brush yellow, so whatever is drawn next sets its own pen first.
  p.setPen(QPen(kGrey, 2));
  p.setBrush(Qt::white);
  p.drawRoundedRect(r, 3, 3);
  const QRectF in = r.adjusted(4, 4, -4, -4);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x9f, 0xd3, 0xf5));
  p.drawRect(in);
  QPainterPath hill;
  hill.moveTo(in.bottomLeft());
  hill.lineTo(in.left(), in.bottom() - in.height() * 0.35);
  hill.quadTo(in.center().x(), in.top() + in.height() * 0.2, in.right(), in.bottom() - in.height() * 0.3);
  hill.lineTo(in.bottomRight());
  p.setBrush(kGreen);
  p.drawPath(hill);
  p.setBrush(QColor(0xff, 0xd5, 0x4f));
  p.drawEllipse(QPointF(in.right() - in.width() * 0.25, in.top() + in.height() * 0.28), in.width() * 0.12, in.width() * 0.12);
}

void Badge(QPainter& p, QPointF c, QColor color, bool plus) {
  // The white 2 px ring keeps the badge apart from the photo it overlaps. A minus bar is always
  // drawn, and the plus adds the vertical bar; delete icons pass false.
  p.setPen(QPen(Qt::white, 2));
  p.setBrush(color);
  p.drawEllipse(c, 9.5, 9.5);
  p.setPen(QPen(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(c + QPointF(-5, 0), c + QPointF(5, 0));
  if (plus) p.drawLine(c + QPointF(0, -5), c + QPointF(0, 5));
}

void Cross(QPainter& p, QPointF c, double s) {
  // Two diagonals with half-length s, drawn over a disc the caller has already filled.
  p.setPen(QPen(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(c + QPointF(-s, -s), c + QPointF(s, s));
  p.drawLine(c + QPointF(-s, s), c + QPointF(s, -s));
}

void Folder(QPainter& p, QRectF r, bool open) {
  // The back panel has a tab: the top edge runs at r.top + 4 across the left 38%, slopes to r.top
  // + 9 at 46%, and stays there to the right. The front reuses the same outline pen.
  p.setPen(QPen(QColor(0xb3, 0x7a, 0x0c), 1.6));
  p.setBrush(QColor(0xf5, 0xc1, 0x4e));
  QPainterPath back;
  back.moveTo(r.left(), r.top() + 4);
  back.lineTo(r.left() + r.width() * 0.38, r.top() + 4);
  back.lineTo(r.left() + r.width() * 0.46, r.top() + 9);
  back.lineTo(r.right(), r.top() + 9);
  back.lineTo(r.right(), r.bottom());
  back.lineTo(r.left(), r.bottom());
  back.closeSubpath();
  p.drawPath(back);
  p.setBrush(QColor(0xfb, 0xd7, 0x76));
  // Open: the front's top runs from left + 5 to right + 2 and its bottom from left to right - 4,
  // so it leans forward like a lifted lid; closed is a plain rectangle from 13 down.
  if (open) {
    QPolygonF front({QPointF(r.left() + 5, r.top() + 15), QPointF(r.right() + 2, r.top() + 15), QPointF(r.right() - 4, r.bottom()),
                     QPointF(r.left(), r.bottom())});
    p.drawPolygon(front);
  } else {
    p.drawRect(QRectF(r.left(), r.top() + 13, r.width(), r.height() - 13));
  }
}

void MakeIcons() {
  // In the single-photo icons the badge centre at (28, 28) overlaps the photo's lower right
  // corner.
  MakeIcon("photo-row", [](QPainter& p) { MiniPhoto(p, QRectF(4, 7, 32, 26)); });
  MakeIcon("add", [](QPainter& p) {
    MiniPhoto(p, QRectF(2, 5, 28, 23));
    Badge(p, QPointF(28, 28), kGreen, true);
  });
  MakeIcon("add-all", [](QPainter& p) {
    // The back photo is drawn first and sits 6 right and 7 up of the front one, which covers it.
    MiniPhoto(p, QRectF(8, 2, 26, 21));
    MiniPhoto(p, QRectF(2, 9, 26, 21));
    Badge(p, QPointF(28, 29), kGreen, true);
  });
  MakeIcon("remove", [](QPainter& p) {
    MiniPhoto(p, QRectF(2, 5, 28, 23));
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(kRed);
    p.drawEllipse(QPointF(28, 28), 9.5, 9.5);
    Cross(p, QPointF(28, 28), 4);
  });
  MakeIcon("remove-all", [](QPainter& p) {
    MiniPhoto(p, QRectF(8, 2, 26, 21));
    MiniPhoto(p, QRectF(2, 9, 26, 21));
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(kRed);
    p.drawEllipse(QPointF(28, 29), 9.5, 9.5);
    Cross(p, QPointF(28, 29), 4);
  });
  MakeIcon("rotate", [](QPainter& p) {
    p.setPen(QPen(kBlue, 4.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt arc angles are in sixteenths of a degree: the arc starts at 100 degrees from three
    // o'clock and spans 280, leaving an 80-degree gap at the top for the arrowhead.
    p.drawArc(QRectF(7, 7, 26, 26), 100 * 16, 280 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawPolygon(QPolygonF({QPointF(15, 1), QPointF(25, 8), QPointF(14, 14)}));
  });
  MakeIcon("edit", [](QPainter& p) {
    // The pencil is drawn upright about the canvas centre, then turned 45 degrees: body from -15
    // to 7, the rounded end above it, the wooden point from 7 to 16, and the dark point from 13 to
    // 16.5 over it.
    p.translate(20, 20);
    p.rotate(45);
    p.setPen(Qt::NoPen);
    p.setBrush(kOrange);
    p.drawRect(QRectF(-4.5, -15, 9, 22));
    p.setBrush(QColor(0xe0, 0x6b, 0x6b));
    p.drawRoundedRect(QRectF(-4.5, -19, 9, 5), 2, 2);
    p.setBrush(QColor(0xf3, 0xd9, 0xa4));
    p.drawPolygon(QPolygonF({QPointF(-4.5, 7), QPointF(4.5, 7), QPointF(0, 16)}));
    p.setBrush(kGrey);
    p.drawPolygon(QPolygonF({QPointF(-1.6, 13), QPointF(1.6, 13), QPointF(0, 16.5)}));
  });
  MakeIcon("view-thumbnails", [](QPainter& p) {
    p.setPen(Qt::NoPen);
    // A 2 x 2 grid of 13 px tiles on a 16 px pitch, covering 5 to 18 and 21 to 34 on both axes.
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 2; ++x) {
        p.setBrush(kBlue);
        p.drawRoundedRect(QRectF(5 + x * 16, 5 + y * 16, 13, 13), 2.5, 2.5);
      }
  });
  MakeIcon("view-details", [](QPainter& p) {
    p.setPen(Qt::NoPen);
    // Four rows on an 8 px pitch, each with a small square bullet and a thin bar.
    for (int i = 0; i < 4; ++i) {
      p.setBrush(kBlue);
      p.drawRoundedRect(QRectF(4, 6 + i * 8, 6, 5), 1.5, 1.5);
      p.setBrush(kGrey);
      p.drawRoundedRect(QRectF(13, 7 + i * 8, 23, 3), 1.5, 1.5);
    }
  });
  MakeIcon("folder", [](QPainter& p) { Folder(p, QRectF(4, 6, 32, 27), false); });
  MakeIcon("folder-open", [](QPainter& p) { Folder(p, QRectF(4, 6, 32, 27), true); });
  MakeIcon("profile-new", [](QPainter& p) {
    p.setPen(QPen(kGrey, 2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(4, 8, 24, 24), 3, 3);
    p.setPen(QPen(kBlue, 2.2, Qt::DashLine));
    p.drawRect(QRectF(9, 13, 14, 14));
    Badge(p, QPointF(29, 29), kGreen, true);
  });
  MakeIcon("profile-delete", [](QPainter& p) {
    p.setPen(QPen(kGrey, 2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(4, 8, 24, 24), 3, 3);
    p.setPen(QPen(kBlue, 2.2, Qt::DashLine));
    p.drawRect(QRectF(9, 13, 14, 14));
    Badge(p, QPointF(29, 29), kRed, false);
  });
  MakeIcon("next", [](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawEllipse(QPointF(20, 20), 16, 16);
    p.setPen(QPen(Qt::white, 4.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(16, 11), QPointF(25, 20), QPointF(16, 29)}));
  });
  MakeIcon("options", [](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(kGrey);
    // Three dots at x 9, 20 and 31, centred on the canvas.
    for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(9 + i * 11, 20), 3.8, 3.8);
  });
  MakeIcon("mail", [](QPainter& p) {
    p.setPen(QPen(kDarkBlue, 2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(3, 9, 34, 23), 3, 3);
    p.setPen(QPen(kBlue, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(5, 12), QPointF(20, 23), QPointF(35, 12)}));
  });
  MakeIcon("upload", [](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x8c, 0xc4, 0xf0));
    QPainterPath cloud;
    // Three circles plus a rectangle that fills the gap beneath them. The path's default odd-even
    // fill would hollow out the overlaps; simplified() merges them into one outline.
    cloud.addEllipse(QRectF(4, 16, 16, 15));
    cloud.addEllipse(QRectF(12, 8, 18, 18));
    cloud.addEllipse(QRectF(22, 15, 15, 16));
    cloud.addRect(QRectF(11, 22, 18, 9));
    p.drawPath(cloud.simplified());
    p.setBrush(kDarkBlue);
    // An upward arrow with its tip at (20, 12), its head 16 wide, and a shaft from x 17 to 23
    // reaching down to y 30.
    p.drawPolygon(QPolygonF({QPointF(20, 12), QPointF(28, 21), QPointF(23, 21), QPointF(23, 30), QPointF(17, 30),
                             QPointF(17, 21), QPointF(12, 21)}));
  });
  MakeIcon("copy", [](QPainter& p) {
    p.setPen(QPen(kGrey, 2));
    p.setBrush(Qt::white);
    // The back sheet is drawn first; the front one, shifted by (8, 7), covers part of it.
    p.drawRoundedRect(QRectF(6, 4, 20, 25), 2, 2);
    p.setBrush(QColor(0xe8, 0xf1, 0xfb));
    p.drawRoundedRect(QRectF(14, 11, 20, 25), 2, 2);
  });
}

}  // namespace

int main(int argc, char** argv) {
  // The application object must exist before fonts and painting are used; with
  // QT_QPA_PLATFORM=offscreen it runs without a display.
  QGuiApplication app(argc, argv);
  // The first argument is the output root; without one it is "resources", relative to the current
  // folder.
  g_out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("resources");
  MakeLogo();
  MakeAppIcons();
  MakeStrips();
  MakeIcons();
  return 0;
}

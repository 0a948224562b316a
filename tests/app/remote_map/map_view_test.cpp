/*
 * Renders a MapView off a local tile server and checks pixels, requests and the response to mouse
 * input. Each tile has a flat colour worked out from its numbers, so one sampled pixel tells which
 * tile was drawn there. Loading is asynchronous: a test paints once to start the requests, waits
 * until none is pending, then paints again and samples. The server's request log shows what came
 * over the network and what from a cache.
 */
#include "app/family/remote/map/map_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <memory>

#include "tests/app/remote_map/tile_peer.h"
#include "tests/support/app/widget_application.h"
#include "tests/support/common/scratch_folder.h"

namespace orvanta::app {
namespace {

using testing::TilePeer;

// What the map shows where a tile failed to load.
const QColor kLoadingGrey(0xE0, 0xE0, 0xE0);

// One flat colour, so a sample gives the same value wherever it falls inside the marker.
QIcon solidIcon(const QColor& colour) {
  QPixmap pixmap(16, 16);
  pixmap.fill(colour);
  return QIcon(pixmap);
}

// Each test gets its own tile server and cache folder. The views are locals of the tests and so
// are destroyed before both.
class MapViewTest : public ::testing::Test {
 protected:
  // The tile peer listens from construction, so the application must come first.
  static void SetUpTestSuite() { testing::ensureWidgetApplication(); }

  // Views made in one test share the cache folder but are separate objects, which the disk cache
  // test builds on.
  std::unique_ptr<MapView> map(GeoPoint centre, double zoom) {
    auto view = std::make_unique<MapView>(
        TileServerSettings{peer_.urlTemplate(), QString::fromStdString(cache_.File("tiles"))});
    // Puts the centre at pixel (150, 120), the point the tests sample and measure from.
    view->resize(300, 240);
    view->moveTo(centre, zoom);
    return view;
  }

  // Paints until every tile the map wants has come or failed, then once more.
  static QImage settledRender(MapView& view) {
    // Painting is what makes the map ask for tiles; without this first grab nothing would be
    // pending and the wait would end at once.
    view.grab();
    // qWaitFor keeps the event loop running so that replies can arrive, and gives up after 10
    // seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.tiles().pending() == 0; }, 10000));
    return view.grab().toImage();
  }

  static QRgb pixelAt(const QImage& image, QPointF at) { return image.pixel(at.toPoint()); }

  TilePeer peer_;
  testing::ScratchFolder cache_;
};

TEST_F(MapViewTest, TilesAreDrawnAndTheMarkerSitsOnItsPoint) {
  auto view = map({48.85, 2.35}, 4);
  view->setMarkers(
      {{{48.85, 2.35}, solidIcon(Qt::red), QSize(10, 10), MapMarker::Anchor::kCentre, QString()}});
  const QImage image = settledRender(*view);

  EXPECT_EQ(pixelAt(image, {150, 120}), QColor(Qt::red).rgb());
  // Points well away from the 10 pixel marker. The tile expected at each is worked out from the
  // view's own geometry, so no tile numbers are written down here.
  for (const QPointF at : {QPointF(10, 10), QPointF(290, 230), QPointF(40, 200)}) {
    const TileIndex tile = mapTileAt(view->geoPointAt(at), 4);
    EXPECT_EQ(pixelAt(image, at), TilePeer::colourOf(tile).rgb()) << at.x() << "," << at.y();
  }
  ASSERT_FALSE(peer_.http.requests().isEmpty());
  for (const auto& request : peer_.http.requests())
    EXPECT_EQ(request.headers.value("user-agent"), "org.tandemboard.brindle");
}

TEST_F(MapViewTest, TilesOnceLoadedAreServedFromMemoryThenFromTheDiskCache) {
  auto first = map({48.85, 2.35}, 4);
  settledRender(*first);
  // Counted once everything has settled, so any later growth is a repeated request.
  const auto asked = peer_.http.requests().size();
  first->update();
  settledRender(*first);
  EXPECT_EQ(peer_.http.requests().size(), asked);

  // A new view has not loaded anything itself, so an unchanged count means its tiles came from the
  // shared folder. The peer's max-age header allows them to be kept.
  auto second = map({48.85, 2.35}, 4);
  const QImage image = settledRender(*second);
  EXPECT_EQ(peer_.http.requests().size(), asked);
  EXPECT_EQ(pixelAt(image, {10, 10}),
            TilePeer::colourOf(mapTileAt(second->geoPointAt({10, 10}), 4)).rgb());
}

TEST_F(MapViewTest, AtMostTwoTilesAreRequestedAtATime) {
  peer_.http.holdAnswers();
  // Four tiles meet at 0, 0, so the view wants at least four and the limit of two shows.
  auto view = map({0, 0}, 3);
  view->grab();
  ASSERT_TRUE(QTest::qWaitFor([&] { return peer_.http.requests().size() == 2; }, 10000));
  // pending() also counts tiles waiting for their turn, not just the two already requested.
  EXPECT_GT(view->tiles().pending(), 2);
  peer_.http.answerHeld();
  settledRender(*view);
  EXPECT_GT(peer_.http.requests().size(), 2);
  QList<QByteArray> paths;
  for (const auto& request : peer_.http.requests()) paths.append(request.path);
  // A tile must not be asked for twice, even though the map is painted again while loading goes
  // on.
  for (const QByteArray& path : paths) EXPECT_EQ(paths.count(path), 1) << path.constData();
}

TEST_F(MapViewTest, AMissingTileStaysGreyAndIsNotAskedForAgain) {
  auto view = map({0, 0}, 2);
  const TileIndex hole = mapTileAt(view->geoPointAt({150, 120}), 2);
  // Set before the first paint, so the first request for this tile already gets a 404.
  peer_.missing.insert(QStringLiteral("/%1/%2/%3.png").arg(hole.z).arg(hole.x).arg(hole.y));
  QImage image = settledRender(*view);
  // Each repaint would ask again if a failed tile were treated like one not yet requested.
  for (int i = 0; i < 3; ++i) {
    view->update();
    image = settledRender(*view);
  }
  EXPECT_EQ(pixelAt(image, {150, 120}), kLoadingGrey.rgb());
  EXPECT_EQ(peer_.requestsFor(hole), 1);
}

TEST_F(MapViewTest, ACircleCoversItsGroundRadius) {
  auto view = map({0, 0}, 15);
  const double metres = 50 * mapMetresPerPixel(0, 15);  // 50 pixels across the ground
  view->setCircles({{{0, 0}, metres, QColor(Qt::blue), QColor(Qt::blue), 2}});
  const QImage image = settledRender(*view);
  // 45 pixels from the centre is inside the radius of 50, sideways and upwards alike, and 56 is
  // outside it.
  EXPECT_EQ(pixelAt(image, {150 + 45, 120}), QColor(Qt::blue).rgb());
  EXPECT_EQ(pixelAt(image, {150, 120 - 45}), QColor(Qt::blue).rgb());
  EXPECT_NE(pixelAt(image, {150 + 56, 120}), QColor(Qt::blue).rgb());
}

TEST_F(MapViewTest, DraggingPansWheelZoomsAroundTheCursorRightDraggingRotates) {
  auto view = map({10, 20}, 6);
  view->show();
  // Taken before the drag: moving 100 pixels to the right carries this point from x 50 to x 150,
  // the centre.
  const GeoPoint left = view->geoPointAt({50, 120});
  QTest::mousePress(view.get(), Qt::LeftButton, {}, QPoint(150, 120));
  QTest::mouseMove(view.get(), QPoint(250, 120));
  QTest::mouseRelease(view.get(), Qt::LeftButton, {}, QPoint(250, 120));
  EXPECT_NEAR(view->centre().lng, left.lng, 1e-6);
  EXPECT_NEAR(view->centre().lat, left.lat, 1e-6);

  // Zooming around the cursor means the ground at this pixel stays put while the scale changes.
  const GeoPoint underCursor = view->geoPointAt({60, 80});
  // An angle delta of 120 is one notch of a common wheel, and it adds one level, from 6 to 7.
  QWheelEvent wheel(QPointF(60, 80), view->mapToGlobal(QPointF(60, 80)), QPoint(), QPoint(0, 120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(view.get(), &wheel);
  EXPECT_DOUBLE_EQ(view->zoom(), 7);
  EXPECT_NEAR(view->geoPointAt({60, 80}).lat, underCursor.lat, 1e-6);
  EXPECT_NEAR(view->geoPointAt({60, 80}).lng, underCursor.lng, 1e-6);

  QTest::mousePress(view.get(), Qt::RightButton, {}, QPoint(100, 120));
  QTest::mouseMove(view.get(), QPoint(160, 120));
  QTest::mouseRelease(view.get(), Qt::RightButton, {}, QPoint(160, 120));
  // 60 pixels to the right turn the map by 30 degrees, half a degree for each pixel.
  EXPECT_DOUBLE_EQ(view->rotation(), 30);
}

TEST_F(MapViewTest, RotatedMarkersStandOnTheirPoint) {
  auto view = map({0, 0}, 10);
  // Read while the map is upright, 100 pixels right of the centre. After the quarter turn the same
  // place lies 100 pixels below it, at (150, 220).
  const GeoPoint east = view->geoPointAt({250, 120});
  view->setRotation(90);
  view->setMarkers({{east, solidIcon(Qt::green), QSize(8, 8), MapMarker::Anchor::kCentre, {}}});
  const QImage image = settledRender(*view);
  EXPECT_EQ(pixelAt(image, {150, 220}), QColor(Qt::green).rgb());  // east is now down
}

TEST_F(MapViewTest, TheZoomButtonsStepWholeLevels) {
  auto view = map({0, 0}, 4.4);
  // The buttons are looked up by object name. 4.4 goes up to 5 and not to 5.4; two steps down then
  // give 4 and 3.
  QTest::mouseClick(view->findChild<QWidget*>("mapZoomIn"), Qt::LeftButton);
  EXPECT_DOUBLE_EQ(view->zoom(), 5);
  QTest::mouseClick(view->findChild<QWidget*>("mapZoomOut"), Qt::LeftButton);
  QTest::mouseClick(view->findChild<QWidget*>("mapZoomOut"), Qt::LeftButton);
  EXPECT_DOUBLE_EQ(view->zoom(), 3);
}

}  // namespace
}  // namespace orvanta::app

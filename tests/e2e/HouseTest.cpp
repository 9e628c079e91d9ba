// SPDX-License-Identifier: MIT
#include "tests/e2e/EndToEnd.h"

#include <cstdlib>

#include "App/Application.h"
#include "GUI/LayoutCard.h"
#include "tests/e2e/ClientProcess.h"
#include "tests/e2e/House.h"
#include "tests/e2e/Wall.h"
#include "tests/server/Media.h"

namespace {

constexpr int recordedMs = 12'000;
constexpr int recordDeadlineMs = 120'000;

constexpr int clipSeconds = 60;
constexpr int clipPictures = clipSeconds * 25;
/// The number of a picture in its clip stands at its top in so many cells, the highest bit first.
constexpr int cells = 11;
constexpr int cellWidth = 29;

/// Something that moves, on a ground of that colour.
bool makeColouredClip(const QString &name, const QString &colour)
{
    QString graph = "color=c=%1:s=320x180:r=25[b];testsrc2=s=100x100:r=25[m];"
                    "[b][m]overlay=110:40,drawbox=w=320:h=16:c=black:t=fill"_s.arg(colour);
    for (int cell = 0; cell < cells; ++cell)
        graph += ",drawbox=x=%1:w=%2:h=16:c=white:t=fill:enable='mod(floor(n/%3),2)'"_s
                     .arg(cell * cellWidth)
                     .arg(cellWidth)
                     .arg(1 << (cells - 1 - cell));
    return outputOf("ffmpeg", {"-v", "error", "-f", "lavfi", "-i", graph, "-t",
                               QString::number(clipSeconds), "-c:v", "libx264", "-preset",
                               "ultrafast", "-pix_fmt", "yuv420p", "-g", "25", name})
        .isEmpty();
}

/// "red", "green", "blue" by the tile's ground; empty when it is none of them.
QString colourOf(GUI::Player::VideoWidget *tile)
{
    const QImage painted = tile->grab().toImage();
    const QColor ground = painted.pixelColor(painted.width() / 6, painted.height() / 2);
    if (ground.saturation() < 150 || ground.value() < 60)
        return {};
    return ground.hue() < 30 || ground.hue() > 330 ? "red"_s
           : ground.hue() < 160                    ? "green"_s
                                                   : "blue"_s;
}

/// Of the picture that the tile shows, in its clip; -1 when it shows none.
int numberOf(GUI::Player::VideoWidget *tile)
{
    if (colourOf(tile).isEmpty())
        return -1;
    const QImage painted = tile->grab().toImage();
    const QRect area = StripReader::pictureArea(painted.size());
    int number = 0;
    for (int cell = 0; cell < cells; ++cell) {
        const int x = area.x() + area.width() * (2 * cell + 1) * cellWidth / (2 * 320);
        number =
            2 * number + (painted.pixelColor(x, area.y() + area.height() * 7 / 180).value() > 127);
    }
    return number;
}

bool moves(GUI::Player::VideoWidget *tile, const QString &colour)
{
    if (!QTest::qWaitFor([&] { return colourOf(tile) == colour; }, pictureDeadlineMs))
        return false;
    const QImage first = tile->grab().toImage();
    const QRect middle(first.width() * 2 / 5, first.height() * 2 / 5, first.width() / 5,
                       first.height() / 5);
    return QTest::qWaitFor(
        [&] { return tile->grab().toImage().copy(middle) != first.copy(middle); },
        pictureDeadlineMs);
}

/// Sums of the pictures of a file that need others; key pictures carry their parameter sets.
QByteArrayList packetSums(const QString &file)
{
    QByteArrayList sums;
    const QByteArrayList lines =
        outputOf("ffprobe",
                 {"-v", "error", "-select_streams", "v", "-show_packets", "-show_data_hash", "md5",
                  "-show_entries", "packet=flags,data_hash", "-of", "csv=p=0", file})
            .split('\n');
    for (const QByteArray &line : lines) {
        if (!line.isEmpty() && !line.contains("K_"))
            sums << line.mid(line.indexOf("MD5:"), 36);
    }
    return sums;
}

} // namespace

/// The whole way from two lines for each camera to pictures, records and films of them.
class HouseTest : public QObject
{
    Q_OBJECT

public:
    explicit HouseTest(House &running) : house(running) {}

private slots:
    /// Signed in, though no key is pressed and nothing is typed.
    void initTestCase()
    {
        App::application()->startLogin();
        QTRY_VERIFY_WITH_TIMEOUT(mainWindow(), replyDeadlineMs);
        QVERIFY(!loginDialog());
        QTRY_COMPARE_WITH_TIMEOUT(cameras().size(), 5, pollDeadlineMs);
    }

    void camerasHavePreviews()
    {
        QTRY_VERIFY_WITH_TIMEOUT(card(lan()->id(), 1), pollDeadlineMs);
        QVERIFY(getsPreview(card(lan()->id(), 1)));
    }

    void camerasAreLive()
    {
        openAll();
        QVERIFY(moves(tile(1), "blue"));
        QVERIFY(moves(tile(2), "green"));
        QVERIFY(!cameras().value(3)->isOnline() && colourOf(tile(3)).isEmpty());
    }

    void recordsPlay()
    {
        openAll();
        showRecords();
        mainWindow()->onPlayArchive(first().start);
        // Before the camera was pointed elsewhere.
        QVERIFY(moves(tile(1), "red"));
        QVERIFY(tile(1)->playbackTime() >= first().start);
        QVERIFY(tile(1)->playbackTime() < first().end.addSecs(2));
        press(mainWindow(), "goLiveButton");
        QVERIFY(moves(tile(1), "blue"));
    }

    /// Four that began at the same time, eight times as fast.
    void camerasKeepInStep()
    {
        openAll();
        showRecords();
        const QDate today = QDate::currentDate();
        const auto last = [&] {
            const auto records = cameras().value(4)->records(today);
            return records.isEmpty() ? API::ArchiveRecord() : records.last();
        };
        const auto isLong = [&] { return last().start.secsTo(last().end) >= 40; };
        for (int i = 0; i < 60 && !QTest::qWaitFor(isLong, 1000); ++i) {
            const auto all = cameras();
            for (const API::CameraPtr &camera : all)
                camera->updateTimeline(today);
        }
        QVERIFY(isLong());
        const QDateTime start = last().start;
        mainWindow()->onPlayArchive(start);
        part<QSlider>(mainWindow(), "speedSlider")->setValue(3);
        // For a while, not for once: looks in a row, each further on in the archive.
        constexpr int looks = 10;
        constexpr int apartMs = 1500;
        int inRow = 0;
        QDateTime counted;
        const auto stayInStep = [&] {
            const QDateTime played = tile(4)->playbackTime();
            if (played > start.addSecs(35))
                mainWindow()->onPlayArchive(start);
            QVector<int> numbers;
            for (const int camera : {1, 2, 4, 5})
                numbers << numberOf(tile(camera));
            const auto [least, most] = std::minmax_element(numbers.begin(), numbers.end());
            const bool areInStep = played > start.addSecs(10) && played < start.addSecs(35) &&
                                   *least >= 0 && (*most - *least) * 40 <= 1500;
            if (!areInStep) {
                inRow = 0;
            } else if (inRow == 0 || counted.msecsTo(played) >= apartMs) {
                ++inRow;
                counted = played;
            }
            return inRow == looks;
        };
        QVERIFY(QTest::qWaitFor(stayInStep, 2 * pollDeadlineMs));
        part<QSlider>(mainWindow(), "speedSlider")->setValue(0);
    }

    void filmsAreWhatWasRecorded()
    {
        openAll();
        showRecords();
        QSignalSpy done(tile(1), &GUI::Player::VideoWidget::exportDone);
        const QDateTime start = first().start.addSecs(2);
        tile(1)->exportFragment(start, start.addSecs(6));
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, recordDeadlineMs);
        const QByteArrayList film = packetSums(done[0][0].toString());
        const QString segment = filesBelow("state/archive/Yard/main", "*.mkv").value(0);
        const QByteArrayList recorded = packetSums(segment);
        QVERIFY2(film.size() >= 6 * 24 - 12, QByteArray::number(film.size()));
        const auto place = recorded.indexOf(film.value(0));
        QVERIFY(place >= 0);
        QCOMPARE(film, recorded.mid(place, film.size()));
        QCOMPARE(
            outputOf("ffmpeg", {"-v", "error", "-i", done[0][0].toString(), "-f", "null", "-"}),
            QByteArray());
    }

    void layoutsOutliveServerAndClient()
    {
        openAll();
        mainWindow()->startLayoutEditor();
        part<QLineEdit>(mainWindow(), "layoutNameEdit")->setText("Garden");
        press(mainWindow(), "saveLayoutButton");
        QTRY_VERIFY_WITH_TIMEOUT(House::content("state/account.json").contains("Garden"),
                                 replyDeadlineMs);
        QVERIFY(House::content("state/layouts.1").contains("All cameras"));
        house.end(SIGKILL);
        QVERIFY(house.start());

        QCOMPARE(House::run({"client-files", "again"}, "out"), 0);
        ClientProcess client("again");
        QVERIFY(client.start({}));
        QTRY_VERIFY_WITH_TIMEOUT(client.press("ToolBar"_s, "layoutsButton"_s), pollDeadlineMs);
        QTRY_COMPARE_WITH_TIMEOUT(client.texts("LayoutCard").count("Garden"), 1, pollDeadlineMs);
        // Its cameras were known before it was read: none has gone.
        QTRY_COMPARE(House::content("state/account.json").count("\"camera\":"), 5);
    }

    void secretsStaySo()
    {
        const QByteArray password = House::content("state/password").trimmed();
        QCOMPARE(password.size(), 20);
        const QByteArray said =
            House::content("log") + House::content("out") + House::content("status");
        QVERIFY2(said.contains("Gone (main): Connection refused"), said);
        QVERIFY2(!said.contains(password) && !said.contains("opensesame"), said);
        for (const QString &file : filesBelow("state", "*") + filesBelow("again", "*.txt"))
            QCOMPARE(QFile::permissions(file) & QFile::Permissions(0x77), QFile::Permissions());
        QVERIFY(!filesBelow("state", "*.pem").isEmpty());
        // Of nobody's but this machine's addresses.
        const QByteArray open = outputOf("ss", {"-Htln"});
        const QSettings profile("service.ini", QSettings::IniFormat);
        const QString lanPort = profile.value("service/flvHost"_s).toString().section(':', 1);
        for (const QString &port : {profile.value("service/apiPort"_s).toString(), lanPort}) {
            QVERIFY2(open.contains(" 127.0.0.1:" + port.toUtf8() + ' '), open);
            QCOMPARE(open.count(':' + port.toUtf8() + ' '), 1);
        }
    }

    /// Each wrong password costs a second, and after ten different ones the right one doesn't help
    /// either.
    void guessingIsLockedOut()
    {
        const QSettings profile("service.ini", QSettings::IniFormat);
        const auto port = profile.value("service/flvHost"_s).toString().section(':', 1).toUShort();
        const auto ask = [port](const QByteArray &password) {
            auto socket = std::make_unique<QTcpSocket>();
            socket->connectToHost(QHostAddress::LocalHost, port);
            socket->write("GET /vs_info/?server=1&sessionId=" + password +
                          " HTTP/1.1\r\nConnection: close\r\n\r\n");
            return socket;
        };
        const auto status = [](const std::unique_ptr<QTcpSocket> &socket) {
            const bool ended = QTest::qWaitFor(
                [&] { return socket->state() == QAbstractSocket::UnconnectedState; },
                replyDeadlineMs);
            return ended ? socket->readAll().mid(9, 3) : "none";
        };
        // Whoever knows the password is forgiven what was wrong before, so nobody else may ask.
        QVERIFY(leave());
        const QByteArray password = House::content("state/password").trimmed();
        QCOMPARE(status(ask(password)), QByteArray("200"));
        QElapsedTimer time;
        time.start();
        QCOMPARE(status(ask(password.left(19) + '!')), QByteArray("403"));
        QVERIFY(time.elapsed() >= 1000);
        const auto isLocked = [&] {
            std::vector<std::unique_ptr<QTcpSocket>> guesses;
            for (int i = 0; i < 10; ++i)
                guesses.push_back(ask(password.left(19) + '!' + QByteArray::number(i)));
            const bool refused = std::all_of(guesses.begin(), guesses.end(),
                                             [&](const auto &one) { return status(one) == "403"; });
            return refused && status(ask(password)) == "403";
        };
        QTRY_VERIFY_WITH_TIMEOUT(isLocked(), pollDeadlineMs);
    }

    void cleanupTestCase()
    {
        leave();
        QCOMPARE(house.end(SIGTERM), 0);
        QVERIFY(filesBelow("state/archive", "*.part").isEmpty());
    }

private:
    static API::ServerPtr lan()
    {
        const auto servers = API::CloudAPIClient::serverList();
        for (const API::ServerPtr &server : servers) {
            if (server->isLocal())
                return server;
        }
        return {};
    }
    static QMap<int, API::CameraPtr> cameras()
    {
        QMap<int, API::CameraPtr> found;
        if (!lan())
            return found;
        const auto known = lan()->cameras();
        for (const API::CameraPtr &camera : known)
            found[camera->id()] = camera;
        return found;
    }
    static GUI::Player::VideoWidget *tile(int camera)
    {
        for (GUI::Player::VideoWidget *one : gridOf(mainWindow())->players()) {
            if (one->camera()->id() == camera)
                return one;
        }
        return nullptr;
    }
    /// The first record of the first camera.
    static API::ArchiveRecord first()
    {
        return cameras().value(1)->records(QDate::currentDate()).value(0);
    }

    static void openAll()
    {
        press(mainWindow(), "layoutsButton");
        const auto shown = [] { return mainWindow()->findChild<GUI::LayoutCard *>(); };
        QTRY_VERIFY_WITH_TIMEOUT(shown(), pollDeadlineMs);
        QTest::mouseClick(shown(), Qt::LeftButton);
        QTRY_COMPARE(gridOf(mainWindow())->players().size(), 5);
    }
    static void showRecords()
    {
        press(mainWindow(), "showRecordsButton");
        mainWindow()->updateDate(QDate::currentDate());
        QTRY_VERIFY_WITH_TIMEOUT(cameras().value(1)->hasRecords(QDate::currentDate()),
                                 replyDeadlineMs);
        QVERIFY(first().start.msecsTo(first().end) >= recordedMs - 1000);
    }

    House &house;
};

int main(int argc, char **argv)
{
    for (const char *colour : {"red", "green", "blue"}) {
        if (!makeColouredClip(colour + ".mp4"_s, colour))
            return 1;
    }
    QFile conf("conf");
    conf.open(QIODevice::WriteOnly);
    conf.write((serviceSection(QDir("state").absolutePath()) +
                "[camera Yard]\nurl = file:yard.mp4\n[camera Door]\nurl = file:green.mp4\n"
                "[camera Gone]\nurl = rtsp://admin:opensesame@127.0.0.1:1/a\n"
                "[camera Gate]\nurl = file:green.mp4\n[camera Path]\nurl = file:green.mp4\n")
                   .toUtf8());
    conf.close();
    House house;
    const auto recorded = [] {
        const auto pictures = packetsOf(filesBelow("state/archive/Yard/main", "*.part"));
        return !pictures.empty() &&
               pictures.back()->momentMs - pictures.front()->momentMs > recordedMs;
    };
    bool good = QFile::rename("red.mp4", "yard.mp4") && House::run({"prepare"}, "out") == 0 &&
                house.start();
    for (int i = 0; i < recordDeadlineMs && good && !recorded(); i += 200)
        usleep(200'000);
    good = good && house.end(SIGTERM) == 0 && QFile::remove("yard.mp4") &&
           QFile::rename("blue.mp4", "yard.mp4") && house.start() &&
           House::run({"client-files", "."}, "out") == 0;
    if (!good) {
        std::fputs(House::content("log") + House::content("out"), stderr);
        return 1;
    }
    return runEndToEnd(argc, argv, [&] { return std::make_unique<HouseTest>(house); });
}

#include "HouseTest.moc"

// SPDX-License-Identifier: MIT
#include "tests/support/Test.h"

#include "server/BackOff.h"
#include "server/Configuration.h"
#include "server/FirstLayout.h"
#include "server/HouseRoster.h"
#include "server/Keeper.h"
#include "server/Redaction.h"
#include "server/StreamQueue.h"
#include "tests/server/Packets.h"

using namespace ZorvaneServer;
using std::chrono::seconds;

/// What is kept, what is dropped, what is asked for, and what nobody gets to read.
class ServerRulesTest : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;

private slots:
    void keeping_data()
    {
        rows<QString, int, bool>({"rules", "endedDaysAgo", "goes"},
                                 {{"nothing asked", "", 1000, false},
                                  {"young enough", "days = 30", 30, false},
                                  {"too old", "days = 30", 31, true},
                                  {"fits", "bytes = 500K", 0, false},
                                  {"too much", "bytes = 499K", 0, true},
                                  {"room left", "keep_free = 1000K", 0, false},
                                  {"too little room", "keep_free = 1001K", 0, true},
                                  {"a share left", "keep_free = 10%", 0, false},
                                  {"too small a share", "keep_free = 11%", 0, true}});
    }

    void keeping()
    {
        const auto [rules, endedDaysAgo, goes] = row<QString, int, bool>();
        const QString text = "[archive]\nkeep_free = 0%\n%1\n[camera A]\nurl = file:a\n"_s;
        auto lines = text.arg(rules);
        if (rules.contains("keep_free"))
            lines.remove("keep_free = 0%\n");
        const auto configuration = Configuration::parse(lines.toStdString(), "f");
        QVERIFY(configuration.errors.empty());
        constexpr std::int64_t day = 86'400'000;
        const KeepRules::State state{1000 * day, (1000 - endedDaysAgo) * day, 500 * 1024,
                                     1000 * 1024};
        QCOMPARE(configuration.archive.rules(10'000 * 1024).mustGo(state), goes);
    }

    /// Cameras cut at different times, and small disks have small segments.
    void segments()
    {
        const std::int64_t disk = std::int64_t(1) << 40;
        constexpr std::int64_t minute = 60'000;
        QStringList cuts;
        for (int stream = 0; stream < 3; ++stream) {
            const SegmentRule rule = SegmentRule::of(stream, 3, disk);
            std::int64_t start = 1000 * 5 * minute + 1;
            for (std::int64_t moment = start; moment < 1012 * 5 * minute; moment += 20'000) {
                if (rule.isDue(start, 0, moment)) {
                    cuts << "%1:%2"_s.arg(stream).arg((moment - 1000 * 5 * minute) / 1000);
                    start = moment;
                }
                if (cuts.size() % 2 == 0 && cuts.size() > 2 * stream)
                    break;
            }
            QVERIFY(rule.isDue(start, 256 << 20, start) && !rule.isDue(start, 255 << 20, start));
        }
        QCOMPARE(cuts.join(' '), "0:300 0:600 1:100 1:400 2:200 2:500"_s);
        QCOMPARE(SegmentRule::of(0, 8, 300 << 20).largestBytes, std::int64_t(300 << 20) / 64);
    }

    /// The oldest go first, of whichever camera, until the rules hold; a growing one stays.
    void keeperRemoves()
    {
        const ArchiveFolder archive(folder.filePath("archive").toStdString());
        Catalogue catalogue;
        // Made while its disk isn't there: the share is of the one that is there later.
        Keeper all(archive, catalogue, {{}, {}, {}, 0, 100});
        QVERIFY(archive.prepare());
        const StreamId door{"Door", Quality::Main};
        const StreamId yard{"Yard", Quality::Sub};
        constexpr std::int64_t day = 86'400'000;
        for (int i = 0; i < 6; ++i) {
            const StreamId &stream = i % 2 == 0 ? door : yard;
            const auto writer = archive.create(stream, aFormat(), (100 + i) * day);
            QVERIFY(writer->append(aPicture((100 + i) * day, true)) ==
                    SegmentWriter::Outcome::Written);
        }
        archive.list(catalogue, [&](const StreamId &stream, const SegmentName &part) {
            if (part.startMs == 105 * day)
                catalogue.grow(stream, part.startMs, 40, 1);
            else
                catalogue.finish(stream, *archive.recover(stream, part), 1);
        });
        const auto left = [&] {
            QStringList starts;
            QDirIterator files(folder.path(), QDir::Files, QDirIterator::Subdirectories);
            while (files.hasNext()) {
                if (const auto name =
                        SegmentName::of(QFileInfo(files.next()).fileName().toStdString()))
                    starts << QString::number(name->startMs / day);
            }
            starts.sort();
            return starts.join(' ');
        };
        Keeper byDays(archive, catalogue, {{}, 3, {}, 0, 0});
        QCOMPARE(byDays.round(105 * day, 0), 2);
        QCOMPARE(left(), "102 103 104 105"_s);
        QCOMPARE(byDays.round(105 * day, 1), 1);
        QCOMPARE(left(), "103 104 105"_s);
        Keeper byBytes(archive, catalogue, {{}, {}, 2, 0, 0});
        QCOMPARE(byBytes.round(0, 0), 1);
        QCOMPARE(all.round(0, 0), 1);
        QCOMPARE(left(), "105"_s);
        // What can't be removed stays known, and doesn't keep others; much of it ends the round.
        for (int i = 1; i < 9; ++i) {
            const SegmentName name{i, 1};
            QVERIFY(QDir().mkpath(QString::fromStdString(archive.pathOf(door, name))));
            catalogue.finish(door, name, 1);
            catalogue.finish(yard, name, 1);
            QCOMPARE(all.round(0, 0), i < 8 ? 1 : 0);
        }
        QCOMPARE(catalogue.size(), std::size_t(10));
        QVERIFY(QFile::remove(folder.filePath("archive/.zorvane-archive")));
        QCOMPARE(all.round(0, 1), 0);
    }

    /// A clock that is a year ahead of the archive has to be so for a day before it counts.
    void keeperDoubtsClock()
    {
        const ArchiveFolder archive(folder.filePath("doubted").toStdString());
        QVERIFY(archive.prepare());
        constexpr std::int64_t hour = 3'600'000;
        constexpr std::int64_t day = 24 * hour;
        Catalogue catalogue;
        const auto record = [&](std::int64_t startMs) {
            catalogue.finish({"Door", Quality::Main}, {startMs, hour}, 1);
        };
        for (int i = 0; i < 4 * 24; ++i)
            record(100 * day + i * hour);
        Keeper keeper(archive, catalogue, {{}, 3, {}, 0, 0});
        QCOMPARE(keeper.round(104 * day, 0), 23);
        for (int i = 0; i < 24; ++i) {
            record(500 * day + i * hour);
            QCOMPARE(keeper.round(500 * day + i * hour, 0), 0);
        }
        // Set right again, nothing is missing.
        QCOMPARE(keeper.round(104 * day + hour, 0), 1);
        // A program that is started later believes it once there is a yesterday.
        Keeper later(archive, catalogue, {{}, 3, {}, 0, 0});
        QCOMPARE(later.round(501 * day, 0), 0);
        QCOMPARE(later.round(501 * day + 1, 0), 72);
        Keeper alone(archive, catalogue, {{}, 3, {}, 0, 0});
        for (int i = 0; i < 24; ++i)
            QCOMPARE(alone.round(600 * day + i * hour, 0), 0);
        QCOMPARE(alone.round(601 * day, 0), 24);
    }

    /// One picture a second, "K" for a key picture; what is left after as many seconds.
    void queue_data()
    {
        rows<QString, int, int>({"pictures", "left", "dropped"},
                                {{"all fit", "KppppKppppKppppKppppK", 21, 0},
                                 {"one group goes", "KppppKppppKppppKppppKp", 17, 5},
                                 {"no key picture but one", "KpppppppppppppppppppKp", 2, 20},
                                 {"all of one kind", "KKKKKKKKKKKKKKKKKKKKKKKK", 21, 3},
                                 {"across an end", "Kpp-KppppKppppKppppKpppp", 20, 3}});
    }

    void queue()
    {
        const auto [pictures, left, dropped] = row<QString, int, int>();
        StreamQueue queue;
        int gone = 0;
        for (int i = 0; i < pictures.size(); ++i) {
            PacketPtr packet;
            if (pictures[i] != '-')
                packet = std::make_shared<MediaPacket>(aPicture(i * 1000, pictures[i] == 'K'));
            gone += queue.push(packet, seconds(i));
        }
        QCOMPARE(gone, dropped);
        QVERIFY(queue.front()->isKeyPicture());
        int count = 0;
        for (; !queue.isEmpty(); queue.pop())
            ++count;
        QCOMPARE(count, left);
    }

    void backOff()
    {
        BackOff wait;
        QStringList told;
        for (int i = 0; i < 7; ++i)
            told << QString::number(wait.next().count());
        wait.reset();
        told << QString::number(wait.next().count());
        QCOMPARE(told.join(' '), "1 2 4 8 16 30 30 1"_s);
    }

    /// Lines of the file apart by "|"; lines with errors.
    void configuration_data()
    {
        rows<QString, QString>(
            {"file", "wrong"},
            {{"two lines", "[camera Front door]|url = rtsp://a:b@10.0.0.9/1", ""},
             {"all there is",
              "\xef\xbb\xbf# x|[archive]|folder=/a|days=3|bytes=5G|keep_free=5%|"
              "[service]|address=0.0.0.0|"
              "port=8880|cameras_port=65535|state=/s|[camera Ä]|url=file:a|"
              "sub=http://h/b|transport=udp|sound=no",
              ""},
             {"nothing", "", "0"},
             {"no address", "[camera A]|sound = no", "1"},
             {"odd address", "[camera A]|url = ftp://h/a", "2"},
             {"no host", "[camera A]|url = rtsp:///a", "2"},
             {"unknown key", "[camera A]|url = file:a|colour = red", "3"},
             {"unknown section", "[cameras]|url = file:a|[camera A]|url = file:a", "1"},
             {"before a section", "url = file:a|[camera A]|url = file:a", "1"},
             {"no section's end", "[camera A|[camera A]|url = file:a", "1"},
             {"twice", "[camera A]|url = file:a|[camera A]|url = file:b", "3"},
             {"key twice", "[camera A]|url = file:a|url = file:b", "3"},
             {"no value", "[camera A]|url = file:a|sound =", "3"},
             {"name with a slash", "[camera ../A]|url = file:a", "1"},
             {"hidden name", "[camera .A]|url = file:a", "1"},
             {"no name", "[camera]|url = file:a", "1"},
             {"numbers",
              "[archive]|days = 0|bytes = 5X|keep_free = 95%|folder = a|[camera A]|url = file:a",
              "2 3 4 5"},
             {"service",
              "[service]|address = localhost|port = 0|cameras_port = 8843|state = s|"
              "[camera A]|url = file:a",
              "2 3 5 4"},
             {"bare addresses", "rtsp://u:se=cret@h|[camera A]|url = file:a|rtsp://u:se=cret@h",
              "1 4"},
             {"remarks and control characters",
              "[archive]|folder = /a #b|[service]|state = /s\t#b|[camera A]|url = file:a|"
              "sub = file:b\x7f|[camera B]|url = file:b\1",
              "2 4 7 9"},
             {"words", "[camera A]|url = file:a|transport = tls|sound = 1", "3 4"}});
    }

    void configuration()
    {
        const auto [file, wrong] = row<QString, QString>();
        auto text = file;
        const auto result = Configuration::parse(text.replace('|', '\n').toStdString(), "f");
        QStringList lines;
        for (const std::string &error : result.errors) {
            QVERIFY(error.find("u:se") == std::string::npos);
            lines << QString::fromStdString(error).section(':', 1, 1);
        }
        QCOMPARE(lines.join(' '), wrong);
        if (!wrong.isEmpty())
            return;
        const auto &camera = result.cameras.front();
        const bool isWhole = camera.sub.has_value();
        QCOMPARE(camera.main.overUdp, isWhole);
        QCOMPARE(result.service.address, std::string(isWhole ? "0.0.0.0" : "127.0.0.1"));
        QCOMPARE(result.service.camerasPort, isWhole ? 65535 : 8880);
        QCOMPARE(camera.main.withSound, !isWhole);
        QCOMPARE(QString::fromStdString(camera.name), isWhole ? "Ä"_s : "Front door"_s);
    }

    void secrets_data()
    {
        rows<QString, QString>(
            {"text", "said"},
            {{"address", "open rtsp://admin:pa%40ss@10.0.0.9/1 failed",
              "open rtsp://***@10.0.0.9/1 failed"},
             {"alone", "bad pa%40ss or pa@ss.", "bad *** or ***."},
             {"in a question", "GET /v?user=a&Password=x1&n=2", "GET /v?user=a&Password=***&n=2"},
             {"and shorter", "/v?loginpas=x1&psw=x2&pw=x3&p=x4&fps=5&up=6",
              "/v?loginpas=***&psw=***&pw=***&p=***&fps=5&up=6"},
             {"unknown address", "'http://u:q@r@h/x' and \"rtsp://h/y\"",
              "'http://***@h/x' and \"rtsp://h/y\""},
             {"an @ in the path", "bad opensesame", "bad ***"},
             {"in pieces", "no host eins, zwei, drei, vier, fünf",
              "no host ***, ***, ***, ***, ***"},
             {"nothing secret", "camera@home: 25 pictures", "camera@home: 25 pictures"}});
    }

    void secrets()
    {
        const auto [text, said] = row<QString, QString>();
        Redaction redaction;
        redaction.learn("rtsp://admin:pa%40ss@10.0.0.9/1");
        redaction.learn("http://cam:opensesame@h/to@all");
        redaction.learn("rtsp://admin:ab@eins/zwei?drei#vier:fünf@host/x");
        QCOMPARE(QString::fromStdString(redaction.hide(text.toStdString())), said);
    }

    void firstLayout_data()
    {
        rows<int, QString>({"cameras", "grid"}, {{"one", 1, "1x1 0,0"},
                                                 {"three", 3, "2x2 0,0 0,1 1,0"},
                                                 {"five", 5, "2x3 0,0 0,1 0,2 1,0 1,1"},
                                                 {"more than fit", 50, "6x6"}});
    }

    void firstLayout()
    {
        const auto [cameras, grid] = row<int, QString>();
        HouseRoster roster(std::vector<std::string>(1, "A"), "127.0.0.1", 80, "p", "first.json");
        auto lan = roster.servers().back();
        lan.cameras.resize(std::size_t(cameras), lan.cameras[0]);
        const auto layout = firstLayouts(lan)[0];
        QString found = "%1x%2"_s.arg(layout["rows"].get<int>()).arg(layout["columns"].get<int>());
        for (const auto &cell : layout["cameras"])
            found += " %1,%2"_s.arg(cell["row"].get<int>()).arg(cell["column"].get<int>());
        QCOMPARE(found.left(grid.size()), grid);
        QCOMPARE(layout["cameras"].size(), std::size_t(qMin(cameras, 36)));
    }
};

QTEST_GUILESS_MAIN(ServerRulesTest)
#include "ServerRulesTest.moc"

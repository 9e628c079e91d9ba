// SPDX-License-Identifier: MIT
#include "tests/server/Media.h"

#include <random>

#include "server/SegmentName.h"

using namespace ZorvaneServer;

/// The program with cameras made of files, and others' programs as judges of what it writes.
class ServerRecordingTest : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;
    QProcess server;
    QByteArray log;

    static QString program() { return QStringLiteral(ZORVANE_BIN_DIR "/zorvane-server"); }

    void start(const QString &cameras)
    {
        QFile file(folder.filePath("conf"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(serviceSection(folder.filePath("state")).toUtf8());
        file.write("[archive]\nkeep_free = 0%\nfolder = "_s.toUtf8() + archive().toUtf8() + "\n" +
                   cameras.toUtf8());
        file.close();
        server.setProcessChannelMode(QProcess::MergedChannels);
        server.start(program(), {"--config", file.fileName()});
        QVERIFY(server.waitForStarted());
    }

    bool says(const QByteArray &words)
    {
        log += server.readAll();
        return log.contains(words);
    }

    QString archive() const { return folder.filePath("archive"); }

    QStringList files(const QString &pattern) const { return filesBelow(archive(), pattern); }

    /// All pictures there are. A segment may end at any moment of the five minutes that it lasts.
    std::vector<PacketPtr> recorded() const
    {
        QStringList segments = files("*.mkv") + files("*.part");
        segments.sort();
        return packetsOf(segments);
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(makeClip(folder.filePath("aac.mp4"),
                          QStringList{"-c:v", "libx264", "-preset", "superfast", "-bf", "2", "-g",
                                      "25", "-c:a", "aac"}),
                 QByteArray());
        QCOMPARE(makeClip(folder.filePath("g711.mkv"),
                          QStringList{"-c:v", "libx264", "-preset", "ultrafast", "-g", "10", "-s",
                                      "160x90", "-ar", "8000", "-c:a", "pcm_mulaw"}),
                 QByteArray());
        QCOMPARE(makeClip(folder.filePath("mjpeg.mkv"), QStringList{"-c:v", "mjpeg", "-an"}),
                 QByteArray());
    }

    void init()
    {
        QVERIFY(QDir(archive()).removeRecursively());
        QVERIFY(outputOf(program(), {"prepare", archive()}).startsWith(archive().toUtf8()));
        log.clear();
    }

    void cleanup()
    {
        server.kill();
        server.waitForFinished();
    }

    /// Main and sub stream with their sounds, longer than the clips, are good files to others.
    void judgedByOthers()
    {
        start("[camera Front door]\nurl = file:%1/aac.mp4\nsub = file:%1/g711.mkv\n"_s.arg(
            folder.path()));
        QTRY_VERIFY_WITH_TIMEOUT(recorded().size() > 200, 60'000);
        server.terminate();
        QVERIFY(server.waitForFinished(30'000));
        QCOMPARE(server.exitCode(), 0);
        QVERIFY(files("*.part").isEmpty());
        QVERIFY(files("*.mkv").size() >= 2);
        // Listed once, as no other disk has come.
        QVERIFY2(says("the archive holds") && log.count("the archive holds") == 1, log);
        for (const QString &file : files("*.mkv")) {
            const bool isMain = file.contains("/Front door/main/"_s);
            const QByteArray seen =
                outputOf("ffprobe", {"-v", "warning", "-count_packets", "-show_entries",
                                     "stream=codec_name,width,nb_read_packets,sample_rate", "-of",
                                     "csv=p=0:nk=1", file});
            const auto pictures = packetsOf({file});
            const auto sounds = packetsOf({file}, Track::Sound);
            QVERIFY(!sounds.empty());
            QCOMPARE(QString(seen), "h264,%1,%2\n%3,%4,%5\n"_s.arg(isMain ? 320 : 160)
                                        .arg(pictures.size())
                                        .arg(isMain ? "aac" : "pcm_mulaw")
                                        .arg(isMain ? 16000 : 8000)
                                        .arg(sounds.size()));
            QCOMPARE(outputOf("ffmpeg", {"-v", "error", "-i", file, "-f", "null", "-"}),
                     QByteArray());
            const QByteArray form = outputOf("mkvinfo", {"--all", file});
            QVERIFY2(form.contains("Cue cluster position") && form.contains("Duration: 00:00:"),
                     form);
            QVERIFY2(!form.contains("size is unknown") && !form.contains("rror"), form);
            // The name says what is inside.
            const auto name = SegmentName::of(QFileInfo(file).fileName().toStdString());
            QVERIFY(name && name->startMs == pictures.front()->momentMs);
            qint64 lastMs = 0;
            for (const PacketPtr &picture : pictures)
                lastMs = qMax<qint64>(lastMs, picture->momentMs);
            // Of the last three pictures two may be missing, which are shown before the third.
            QVERIFY(qAbs(lastMs + 40 - name->startMs - *name->lengthMs) <= 80);
            QCOMPARE(QFile(file).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);
        }
    }

    /// Killed at any moment, it keeps each packet that was in its files, and leaves the finished
    /// ones alone.
    void killed()
    {
        std::mt19937 random(9);
        QMap<QString, QByteArray> finished;
        for (int i = 0; i < 4; ++i) {
            start("[camera A]\nurl = file:%1/aac.mp4\n"_s.arg(folder.path()));
            const std::size_t wanted = recorded().size() + 5 + random() % 40;
            QTRY_VERIFY_WITH_TIMEOUT(recorded().size() >= wanted, 60'000);
            server.kill();
            QVERIFY(server.waitForFinished());
            const auto before = recorded();
            const int left = files("*.part").size();
            QVERIFY(left > 0 && before.size() >= wanted);
            start("[camera B]\nurl = file:%1/none.mp4\n"_s.arg(folder.path()));
            const QString words = "%1 of %1 segments finished"_s.arg(left);
            QTRY_VERIFY_WITH_TIMEOUT(says(words.toUtf8()), 60'000);
            server.kill();
            QVERIFY(server.waitForFinished());
            log.clear();
            const auto after = recorded();
            QVERIFY(after.size() >= before.size());
            for (std::size_t k = 0; k < before.size(); ++k)
                QVERIFY(after[k]->momentMs == before[k]->momentMs &&
                        after[k]->data == before[k]->data);
            for (const QString &path : files("*.mkv")) {
                QFile file(path);
                QVERIFY(file.open(QIODevice::ReadOnly));
                const QByteArray content = file.readAll();
                if (!finished.contains(path))
                    QCOMPARE(outputOf("ffmpeg", {"-v", "error", "-i", path, "-f", "null", "-"}),
                             QByteArray());
                QCOMPARE(content, finished.value(path, content));
                finished[path] = content;
            }
        }
        QVERIFY(finished.size() >= 4);
    }

    /// A file with a mistake, here without a camera, prepares nothing.
    void preparesWhatIsMeant()
    {
        start({});
        QVERIFY(server.waitForFinished(30'000) && QDir(archive()).removeRecursively());
        const QString conf = folder.filePath("conf");
        QVERIFY(outputOf(program(), {"--config", conf, "prepare"}).contains("conf:"));
        QVERIFY(!QFile::exists(archive()));
    }

    /// What can't be recorded is named, and its password isn't.
    void failuresAreNamed()
    {
        start("[camera A]\nurl = file:%1/mjpeg.mkv\n"
              "[camera B]\nurl = rtsp://admin:opensesame@127.0.0.1:1/a\n"_s.arg(folder.path()));
        QTRY_VERIFY_WITH_TIMEOUT(says("A (main): it sends MJPEG"), 60'000);
        QTRY_VERIFY_WITH_TIMEOUT(says("B (main): Connection refused"), 60'000);
        server.terminate();
        QVERIFY(server.waitForFinished(30'000));
        says({});
        QVERIFY2(!log.contains("opensesame"), log);
        QVERIFY(files("*").isEmpty() || files("*") == files(".zorvane-archive"));
        const QByteArray report =
            outputOf(program(), {"probe", "rtsp://admin:opensesame@127.0.0.1:1/a"});
        QVERIFY2(report.contains("failed    Connection refused") && !report.contains("opensesame"),
                 report);
    }
};

QTEST_GUILESS_MAIN(ServerRecordingTest)
#include "ServerRecordingTest.moc"

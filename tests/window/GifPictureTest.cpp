// The window's own GIF reader, checked against Qt's plugin on the owl and on small pictures that
// take the other paths (growing and full code tables, interlacing, a frame's own colour table,
// transparency, a frame smaller than the screen), and on broken data.
#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>

#include "GifPicture.h"

namespace {

QByteArray Bytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("cannot read %s", qPrintable(path));
    }
    return file.readAll();
}

// What Qt's own reader (the GIF plugin) makes of the same bytes.
QImage QtDecoded(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, "gif");
    return reader.read().convertToFormat(QImage::Format_ARGB32);
}

// Equal where it shows: the same alpha everywhere, the same colour wherever it is not clear.
bool SameShown(const QImage& a, const QImage& b, const QRect& area, QString* where) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pa = a.pixel(x, y);
            const QRgb pb = b.pixel(x, y);
            if (qAlpha(pa) != qAlpha(pb) || (qAlpha(pa) != 0 && pa != pb)) {
                *where = QStringLiteral("%1,%2: %3 against %4")
                             .arg(x)
                             .arg(y)
                             .arg(pa, 8, 16, QLatin1Char('0'))
                             .arg(pb, 8, 16, QLatin1Char('0'));
                return false;
            }
        }
    }
    return true;
}

}  // namespace

class GifPictureTest : public QObject {
    Q_OBJECT

  private slots:
    void decodesAsQtDoes_data();
    void decodesAsQtDoes();
    void leavesWhatTheFrameDoesNotCoverClear();
    void rejectsWhatItCannotRead_data();
    void rejectsWhatItCannotRead();
    void survivesEveryCutAndEveryFlippedByte();
    void loadingHandsOtherPicturesToQt();
};

void GifPictureTest::decodesAsQtDoes_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("transparent");
    QTest::newRow("the owl") << ":/owl.gif" << true;
    QTest::newRow("one colour: codes grow, strings repeat") << ":/fixtures/solid.gif" << false;
    QTest::newRow("256 colours: 12-bit codes, table resets") << ":/fixtures/noise.gif" << false;
    QTest::newRow("interlaced, own colour table, transparent")
        << ":/fixtures/interlaced.gif" << true;
}

void GifPictureTest::decodesAsQtDoes() {
    QFETCH(QString, path);
    QFETCH(bool, transparent);
    const QByteArray bytes = Bytes(path);
    const QImage expected = QtDecoded(bytes);
    QVERIFY(!expected.isNull());

    const QImage decoded = DecodeGif(bytes);
    QCOMPARE(decoded.format(), QImage::Format_ARGB32);
    QCOMPARE(decoded.size(), expected.size());
    QString where;
    QVERIFY2(SameShown(decoded, expected, decoded.rect(), &where), qPrintable(where));

    bool clear = false;
    for (int y = 0; y < decoded.height() && !clear; ++y) {
        for (int x = 0; x < decoded.width() && !clear; ++x) {
            clear = qAlpha(decoded.pixel(x, y)) == 0;
        }
    }
    QCOMPARE(clear, transparent);
}

void GifPictureTest::leavesWhatTheFrameDoesNotCoverClear() {
    // A 20x20 screen with an 8x6 frame at 5,3.
    const QByteArray bytes = Bytes(QStringLiteral(":/fixtures/offset.gif"));
    const QImage decoded = DecodeGif(bytes);
    QCOMPARE(decoded.size(), QSize(20, 20));
    const QRect frame(5, 3, 8, 6);
    QString where;
    QVERIFY2(SameShown(decoded, QtDecoded(bytes), frame, &where), qPrintable(where));
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            if (!frame.contains(x, y)) {
                QCOMPARE(qAlpha(decoded.pixel(x, y)), 0);
            }
        }
    }
}

void GifPictureTest::rejectsWhatItCannotRead_data() {
    const QByteArray owl = Bytes(QStringLiteral(":/owl.gif"));
    // Header, screen descriptor, 32-colour table, graphic control extension.
    const qsizetype beforeFrame = 13 + 3 * 32 + 8;
    QByteArray noFrame = owl.left(beforeFrame);
    noFrame.append('\x3B');
    QByteArray badCodeSize = owl;
    badCodeSize[beforeFrame + 10] = 12;
    QByteArray frameOffScreen = owl;
    frameOffScreen[beforeFrame + 1] = 1;  // left 1: one column past the 67-pixel screen
    QByteArray zeroScreen = owl;
    zeroScreen[6] = 0;
    zeroScreen[7] = 0;

    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("nothing") << QByteArray();
    QTest::newRow("another signature") << QByteArray("GIF88a").append(owl.mid(6));
    QTest::newRow("not a GIF") << QByteArray("\x89PNG\r\n\x1a\n", 8).append(owl.mid(8));
    QTest::newRow("header alone") << owl.left(13);
    QTest::newRow("no frame before the trailer") << noFrame;
    QTest::newRow("cut in the middle of the codes") << owl.left(owl.size() / 2);
    QTest::newRow("a code size LZW does not have") << badCodeSize;
    QTest::newRow("frame outside the screen") << frameOffScreen;
    QTest::newRow("empty screen") << zeroScreen;
}

void GifPictureTest::rejectsWhatItCannotRead() {
    QFETCH(QByteArray, bytes);
    QVERIFY(DecodeGif(bytes).isNull());
}

// Broken data is read within its bounds (the sanitizer builds run this too) and yields either
// nothing or a picture; the owl without its trailer is still the whole owl.
void GifPictureTest::survivesEveryCutAndEveryFlippedByte() {
    const QByteArray owl = Bytes(QStringLiteral(":/owl.gif"));
    const QImage whole = DecodeGif(owl);
    QVERIFY(!whole.isNull());
    int wholeFromCut = 0;
    for (qsizetype length = 0; length < owl.size(); ++length) {
        const QImage decoded = DecodeGif(owl.left(length));
        if (!decoded.isNull()) {
            QCOMPARE(decoded, whole);
            ++wholeFromCut;
        }
    }
    QCOMPARE(wholeFromCut, 1);  // only the trailer may go
    for (qsizetype at = 0; at < owl.size(); ++at) {
        QByteArray flipped = owl;
        flipped[at] = static_cast<char>(flipped[at] ^ 0xFF);
        const QImage decoded = DecodeGif(flipped);
        QVERIFY(decoded.isNull() || decoded.width() > 0);
    }
}

void GifPictureTest::loadingHandsOtherPicturesToQt() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString png = dir.filePath(QStringLiteral("square.png"));
    QImage square(5, 4, QImage::Format_ARGB32);
    square.fill(Qt::red);
    QVERIFY(square.save(png, "PNG"));
    QCOMPARE(LoadGifPicture(png).size(), QSize(5, 4));

    QCOMPARE(LoadGifPicture(QStringLiteral(":/owl.gif")).size(), QSize(67, 78));
    QVERIFY(LoadGifPicture(dir.filePath(QStringLiteral("missing.gif"))).isNull());
}

QTEST_MAIN(GifPictureTest)
#include "GifPictureTest.moc"

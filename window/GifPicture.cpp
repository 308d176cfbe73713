/*
 * Turns the bytes of a GIF into an image in one forward pass. DecodeGif walks the blocks through a
 * ByteReader, remembers the transparent index from extensions on the way, and returns at the first
 * frame. That frame's sub-blocks are joined and unpacked by DecodeLzw into colour indices, which
 * FrameRow and the colour table place on a transparent canvas. Read errors are sticky in the
 * reader, so callers test for them once after a group of reads. LoadGifPicture hands whatever
 * yields a null image to Qt.
 */
#include "GifPicture.h"

#include <QFile>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

// Bounds-checked little-endian reading; after the first overrun every read yields 0 and ok() is
// false.
class ByteReader {
  public:
    explicit ByteReader(QByteArrayView data) : data_(data) {}

    bool ok() const { return ok_; }

    uint8_t Byte() {
        if (pos_ >= data_.size()) {
            ok_ = false;
            return 0;
        }
        return static_cast<uint8_t>(data_[pos_++]);
    }

    int Word() {
        // Read in a statement of its own, because the operands of | have no fixed order of
        // evaluation.
        const int low = Byte();
        return low | (Byte() << 8);
    }

    QByteArrayView Bytes(qsizetype count) {
        // Compared with what is left, so the position never passes the end. The view returned
        // points into the caller's data and owns nothing.
        if (count > data_.size() - pos_) {
            ok_ = false;
            pos_ = data_.size();
            return {};
        }
        const QByteArrayView bytes = data_.sliced(pos_, count);
        pos_ += count;
        return bytes;
    }

    // The data sub-blocks that follow an extension or image header, up to their terminator.
    std::optional<QByteArray> SubBlocks() {
        QByteArray joined;
        for (uint8_t size = Byte(); ok_ && size != 0; size = Byte()) {
            joined.append(Bytes(size));
        }
        // An overrun also reads as 0, just like the terminator; only ok_ tells a cut-off chain
        // from a complete one.
        if (!ok_) {
            return std::nullopt;
        }
        return joined;
    }

  private:
    QByteArrayView data_;
    qsizetype pos_ = 0;
    bool ok_ = true;
};

using ColourTable = std::vector<QRgb>;

ColourTable ReadColourTable(ByteReader& reader, uint8_t packedFlags) {
    // The low three bits give the size: 0 makes 2 entries, 7 makes 256. Entries past the end of
    // the data come out black, and the caller finds the overrun through the reader.
    ColourTable table(size_t{2} << (packedFlags & 0x07));
    for (QRgb& colour : table) {
        const int red = reader.Byte();
        const int green = reader.Byte();
        colour = qRgb(red, green, reader.Byte());
    }
    return table;
}

// GIF's variable-length LZW: codes of 3 to 12 bits, least significant bit first. Exactly
// `count` indices, or nothing when the stream is inconsistent or ends early.
std::optional<std::vector<uint8_t>> DecodeLzw(QByteArrayView stream, int minimumCodeSize,
                                              size_t count) {
    constexpr int kMaxCodes = 4096;
    if (minimumCodeSize < 2 || minimumCodeSize > 8) {
        return std::nullopt;
    }
    const int clearCode = 1 << minimumCodeSize;
    const int endCode = clearCode + 1;
    std::array<uint16_t, kMaxCodes> prefix{};
    std::array<uint8_t, kMaxCodes> suffix{};
    std::array<uint8_t, kMaxCodes + 1> pending{};

    // Table entries are chains: suffix holds a string's last index, prefix the code for the rest.
    // With a minimum size of 2, codes 0 to 3 are the indices themselves, 4 clears, 5 ends, and 6
    // is the first free entry, read at 3 bits.
    std::vector<uint8_t> indices;
    indices.reserve(count);
    int codeSize = minimumCodeSize + 1;
    int nextCode = clearCode + 2;
    int previous = -1;
    uint8_t firstOfPrevious = 0;
    uint32_t bits = 0;
    int bitCount = 0;
    qsizetype pos = 0;

    while (indices.size() < count) {
        while (bitCount < codeSize) {
            if (pos >= stream.size()) {
                return std::nullopt;
            }
            bits |= static_cast<uint32_t>(static_cast<uint8_t>(stream[pos++])) << bitCount;
            bitCount += 8;
        }
        int code = static_cast<int>(bits & ((1u << codeSize) - 1));
        bits >>= codeSize;
        bitCount -= codeSize;

        if (code == clearCode) {
            codeSize = minimumCodeSize + 1;
            nextCode = clearCode + 2;
            previous = -1;
            continue;
        }
        // An end code here comes before `count` indices are out. Right after a clear only a plain
        // index is valid, since there is no previous string to build on.
        if (code == endCode || code > nextCode || (previous < 0 && code >= clearCode)) {
            return std::nullopt;
        }
        const int thisCode = code;
        size_t depth = 0;
        // With a minimum size of 2, the codes 4, 1, 6 get here: 6 is not stored yet, so it must be
        // string 1 plus its own first index, giving 1, 1.
        if (code == nextCode) {
            // The code being defined by this very step: the previous string and its first index.
            pending[depth++] = firstOfPrevious;
            code = previous;
        }
        // The chain runs from the last index to the first, so it is stacked and popped in reverse.
        // Each prefix is lower than its entry, which ends the walk.
        while (code > endCode) {
            pending[depth++] = suffix[code];
            code = prefix[code];
        }
        pending[depth++] = static_cast<uint8_t>(code);
        const uint8_t first = static_cast<uint8_t>(code);
        while (depth > 0 && indices.size() < count) {
            indices.push_back(pending[--depth]);
        }
        if (previous >= 0 && nextCode < kMaxCodes) {
            prefix[nextCode] = static_cast<uint16_t>(previous);
            suffix[nextCode] = first;
            ++nextCode;
            // Codes widen as soon as the next free one needs another bit: 3 bits become 4 when
            // nextCode reaches 8. A full table stays at 12 bits and is used unchanged until a
            // clear.
            if (nextCode == (1 << codeSize) && codeSize < 12) {
                ++codeSize;
            }
        }
        previous = thisCode;
        firstOfPrevious = first;
    }
    return indices;
}

// The row of the frame that the n-th decoded row belongs to.
int FrameRow(int n, int height, bool interlaced) {
    if (!interlaced) {
        return n;
    }
    // Rows 0, 8, 16 ...; then 4, 12 ...; then 2, 6 ...; then 1, 3 ...
    constexpr int kStart[] = {0, 4, 2, 1};
    constexpr int kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        // Rounded up, and 0 when the pass starts below the frame. For height 10 the passes hold 2,
        // 1, 2 and 5 rows, so n = 3 skips three and lands on row 2.
        const int rows = (height - kStart[pass] + kStep[pass] - 1) / kStep[pass];
        if (n < rows) {
            return kStart[pass] + n * kStep[pass];
        }
        n -= rows;
    }
    return -1;
}

}  // namespace

QImage DecodeGif(QByteArrayView data) {
    ByteReader reader(data);
    const QByteArrayView signature = reader.Bytes(6);
    if (signature != QByteArrayView("GIF87a") && signature != QByteArrayView("GIF89a")) {
        return {};
    }
    const int screenWidth = reader.Word();
    const int screenHeight = reader.Word();
    const uint8_t screenFlags = reader.Byte();
    reader.Bytes(2);  // background colour and aspect ratio: nothing to draw for either
    ColourTable globalTable;
    if ((screenFlags & 0x80) != 0) {
        globalTable = ReadColourTable(reader, screenFlags);
    }
    if (!reader.ok() || screenWidth == 0 || screenHeight == 0) {
        return {};
    }

    // Kept across loop turns, as the extension comes before its frame; -1 equals no index.
    int transparentIndex = -1;
    for (;;) {
        const uint8_t introducer = reader.Byte();
        if (!reader.ok() || introducer == 0x3B) {
            return {};  // no frame before the trailer
        }
        if (introducer == 0x21) {
            const uint8_t label = reader.Byte();
            const std::optional<QByteArray> blocks = reader.SubBlocks();
            if (!blocks) {
                return {};
            }
            // Graphic control extension: flags, delay (2 bytes), transparent colour index.
            if (label == 0xF9 && blocks->size() >= 4) {
                transparentIndex =
                    (blocks->at(0) & 0x01) != 0 ? static_cast<uint8_t>(blocks->at(3)) : -1;
            }
            continue;
        }
        if (introducer != 0x2C) {
            return {};
        }

        const int left = reader.Word();
        const int top = reader.Word();
        const int width = reader.Word();
        const int height = reader.Word();
        const uint8_t frameFlags = reader.Byte();
        const ColourTable table =
            (frameFlags & 0x80) != 0 ? ReadColourTable(reader, frameFlags) : globalTable;
        const int minimumCodeSize = reader.Byte();
        const std::optional<QByteArray> stream = reader.SubBlocks();
        // A local table or header cut short shows up here too, as SubBlocks fails after any
        // overrun. The bounds keep every pixel write below inside the image.
        if (!stream || table.empty() || width == 0 || height == 0 || left + width > screenWidth ||
            top + height > screenHeight) {
            return {};
        }
        const std::optional<std::vector<uint8_t>> indices =
            DecodeLzw(*stream, minimumCodeSize, static_cast<size_t>(width) * height);
        if (!indices) {
            return {};
        }

        QImage image(screenWidth, screenHeight, QImage::Format_ARGB32);
        if (image.isNull()) {
            return {};
        }
        // A new QImage is uninitialised, and the loop below leaves transparent and uncovered
        // pixels untouched.
        image.fill(Qt::transparent);
        const bool interlaced = (frameFlags & 0x40) != 0;
        const uint8_t* index = indices->data();
        for (int n = 0; n < height; ++n) {
            auto* row =
                reinterpret_cast<QRgb*>(image.scanLine(top + FrameRow(n, height, interlaced)));
            for (int x = left; x < left + width; ++x, ++index) {
                if (*index == transparentIndex) {
                    continue;
                }
                // The code size can allow more indices than the table has colours. Transparency is
                // tested first, so a transparent index may lie past the table.
                if (*index >= table.size()) {
                    return {};
                }
                row[x] = table[*index];
            }
        }
        return image;
    }
}

QPixmap LoadGifPicture(const QString& path) {
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const QImage image = DecodeGif(file.readAll());
        if (!image.isNull()) {
            return QPixmap::fromImage(image);
        }
    }
    return QPixmap(path);
}

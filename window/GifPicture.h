#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QPixmap>
#include <QString>

// The first frame of a GIF (87a or 89a: global or local colour table, interlacing, the
// transparent colour of its graphic control extension) as an ARGB32 image of the GIF's logical
// screen; parts the frame leaves uncovered are transparent. A null image for anything else: bad
// signature, truncated or inconsistent data, a colour index past its table.
//
// Qt reads GIFs only through an image plugin, whose lookup and loading cost a few milliseconds
// before the window can be shown; the window's one small picture does not need it.
QImage DecodeGif(QByteArrayView data);

// The picture in the file or resource at `path`, decoded by DecodeGif; what that cannot read goes
// to Qt's own readers (the plugins), so no picture is lost to it.
QPixmap LoadGifPicture(const QString& path);

#pragma once

#include <QFont>

// `font` with its family replaced by the first installed substitute (QFont::substitutes) when
// the family itself is not installed as a scalable font; otherwise `font` unchanged. A request for
// a family that is not installed makes Qt ask fontconfig for a sorted list of fallbacks for every
// family and script it is used with; naming the substitute outright finds the same face with no
// such list, so the text looks the same.
QFont ResolvedFont(const QFont& font);

#pragma once
// Small helpers over resource folders of pictures.
#include <string>
#include <vector>

#include "base/point.h"
#include "gfx/render.h"
#include "gfx/stream.h"

// Whether a file can be opened without stopping the program: a path with a
// protocol ("progress::pak::...") asks the archives and the loose folder, a
// plain path the disk.
bool CanOpenFile(const std::string& path);

// Width and height from a PNG header (big-endian at offsets 16 and 20; the
// signature is not checked). (0, 0) when the data is too short or missing.
TPoint ReadPngSize(const std::string& path);
// From an open stream, which is left at offset 0.
TPoint ReadPngSize(TStream& stream);

// Entries of a resource folder (such as "level\patterns") whose lower-cased
// extension is one of `extensions` ("png", "jpg").
int CountImageFiles(const std::string& folder, const std::vector<std::string>& extensions);
// The name of the index-th such entry in listing order, or "". With
// `preview` set, its pixels are loaded there (only the leftmost
// previewWidth columns when that is not 0).
std::string NthImageFile(const std::string& folder, int index, const std::vector<std::string>& extensions,
                         TPixmap* preview = nullptr, int previewWidth = 0);

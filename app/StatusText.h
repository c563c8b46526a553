#pragma once

#include <cstddef>
#include <cstdint>

#include <wx/string.h>

// The texts of the status bar and of the dialogs' details, in one place so that the words and
// number formats stay the same everywhere.

// "Picture 12, 176 x 132, ARGB4444, row 3 of 40" (rows counted from 1).
wxString PictureStatusText(uint32_t id, uint32_t width, uint32_t height, const char* format,
                           size_t row, size_t rows);
// "176 × 132".
wxString SizeText(uint32_t width, uint32_t height);
// "100%", "300%", "Fit 50%".
wxString ZoomStatusText(int zoom, int shrink, bool fit);
// "No changes", "1 picture changed", "2,500 pictures changed".
wxString ChangedStatusText(size_t changed);
// "No pictures differ from other.bin", "1 picture differs from other.bin", "3 pictures differ...".
wxString DifferStatusText(size_t differing, const wxString& other);
// The mark of a picture that differs from the compared firmware ("● differs"), or, with nothing
// compared, that changed since the last open or save ("● changed").
wxString PictureMarkText(bool comparing);
// The same mark in words alone, as a screen reader says it: "differs", "changed".
wxString PictureMarkWord(bool comparing);
// "1 file", "2,500 files".
wxString FileCount(size_t count);
// "1 byte", "4,096 bytes".
wxString ByteCount(uint64_t count);
// "1 picture", "2,500 pictures".
wxString PictureCount(size_t count);
// 2500 as "2,500".
wxString GroupedNumber(size_t number);

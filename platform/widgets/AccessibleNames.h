#pragma once

#include <QString>

class QWidget;

/// A field that can say what it holds when no label beside it does (a
/// data-aware edit names the column it shows). Widgets implement it; the
/// pass below reads it.
class tAccessibleCaption {
public:
    virtual ~tAccessibleCaption() = default;
    /// The caption of the field in the current language, empty when unknown.
    virtual QString AccessibleCaption() const = 0;
};

/// Names the fields of the program's windows for assistive technology (a
/// screen reader over AT-SPI reads a field by its accessible name): every
/// label is tied to the field it captions, so that the reader says "Date,
/// text" where it said "text". The dialogs are laid out in grids and rows
/// of label and field, so the layout tells which field a label captions;
/// the pass runs whenever a window is shown and needs no code in the
/// dialogs themselves.
namespace AccessibleNames {

/// Whether a widget is a field the user types or chooses in and that needs
/// a name of its own: a line edit (not the inner one of a spin or combo
/// box), spin box, combo box, text area, list or grid.
bool IsField(const QWidget* widget);

/// Ties each label of the window (and of every widget under it) that has
/// no buddy to the field its layout puts after it: the next cell of its
/// grid row, else the cell below it; the next item of its row or column;
/// the field of its form row; in a table of fields (captions heading the
/// columns and starting the rows) a field takes both. A label placed by
/// hand captions the field just below it or just after it. A label
/// followed by anything else (a value shown as text, a button) captions
/// that, not a field further on. Lists
/// and grids, and fields whose label lies elsewhere in the window, get the
/// label's text as their accessible name; a field no label names takes its
/// own caption (tAccessibleCaption) or its place-holder text. What already
/// has a buddy or a name is left as it is, so the pass may run again.
void NameFields(QWidget* window);

/// Runs NameFields on every window and MDI child window of the program
/// each time it is shown (an event filter on the application). Call once
/// the application object exists; calling again does nothing.
void Install();

/// What assistive technology announces a field by: the label tied to it,
/// else its accessible name (a combo box, which Qt names after its current
/// entry on Linux, needs a label).
QString NameOf(QWidget* widget);

}  // namespace AccessibleNames

#include "platform/widgets/AccessibleNames.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QTextDocumentFragment>
#include <QTextEdit>

#include <algorithm>
#include <cstdlib>

namespace AccessibleNames {

namespace {

/// A label's text as the user sees it.
QString shownText(const QLabel* label)
{
    const QString text = label->text();
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    return (rich ? QTextDocumentFragment::fromHtml(text).toPlainText() : text).simplified();
}

/// A label that captions what follows it: words, not a sign between two
/// fields ("<=", "+") and not a value shown from the data (a data label).
QLabel* caption(QWidget* widget)
{
    auto* label = qobject_cast<QLabel*>(widget);
    if (label == nullptr || dynamic_cast<const tAccessibleCaption*>(label) != nullptr)
        return nullptr;
    const QString text = shownText(label);
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); }))
        return nullptr;
    return label;
}

/// A caption that no field has taken yet.
QLabel* freeCaption(QWidget* widget)
{
    QLabel* label = caption(widget);
    return label != nullptr && label->buddy() == nullptr ? label : nullptr;
}

/// The field an item of a layout stands for: its widget when that is a
/// field; for a nested layout, the first widget in it when that is one (a
/// date edit followed by its calendar check box).
QWidget* fieldOf(QLayoutItem* item)
{
    if (item == nullptr)
        return nullptr;
    if (QWidget* widget = item->widget())
        return IsField(widget) ? widget : nullptr;
    if (QLayout* layout = item->layout()) {
        for (int i = 0; i < layout->count(); ++i) {
            QLayoutItem* inner = layout->itemAt(i);
            if (inner->spacerItem() == nullptr)
                return fieldOf(inner);
        }
    }
    return nullptr;
}

bool isSpacer(QLayoutItem* item) { return item != nullptr && item->spacerItem() != nullptr; }

/// A label and the item its layout puts after it.
struct tPair {
    QLabel* Label;
    QLayoutItem* Next;
};

/// A field in a grid with the caption at the start of its row and the one
/// heading its column (the top row, with only fields between), when there.
struct tCell {
    QWidget* Field;
    QLabel* Row;
    QLabel* Column;
};

/// What the layouts of a window say about its labels and fields.
struct tLayoutFacts {
    QList<tPair> Beside;  // a label and the item after it in its row
    QList<tPair> Below;   // in a grid, a label with nothing after it and the cell below
    QList<tCell> Cells;
    QSet<QWidget*> Placed;  // every widget a layout places
};

/// The field a label placed by hand (no layout) captions: a field of the
/// same parent, also placed by hand, just below it or just after it on its
/// line; the nearest one.
QWidget* placedAfter(const QLabel* label, const QList<QWidget*>& fields, const QSet<QWidget*>& placed)
{
    const QRect l = label->geometry();
    QWidget* best = nullptr;
    int bestGap = 0;
    for (QWidget* field : fields) {
        if (field->parentWidget() != label->parentWidget() || placed.contains(field))
            continue;
        const QRect f = field->geometry();
        const bool below = f.top() >= l.bottom() - 2 && f.top() <= l.bottom() + 16 && f.left() < l.right() &&
                           f.right() > l.left();
        const bool after = std::abs(f.center().y() - l.center().y()) <= l.height() && f.left() >= l.right() - 2 &&
                           f.left() <= l.right() + 40;
        const int gap = below ? f.top() - l.bottom() : f.left() - l.right();
        if ((below || after) && (best == nullptr || gap < bestGap)) {
            best = field;
            bestGap = gap;
        }
    }
    return best;
}

void collectGrid(QGridLayout* grid, tLayoutFacts& facts)
{
    const auto at = [grid](int row, int column) {
        QLayoutItem* item = grid->itemAtPosition(row, column);
        return isSpacer(item) ? nullptr : item;
    };
    for (int i = 0; i < grid->count(); ++i) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        QWidget* widget = grid->itemAt(i)->widget();
        if (QLabel* label = freeCaption(widget)) {
            QLayoutItem* next = nullptr;
            for (int c = column + columnSpan; c < grid->columnCount() && next == nullptr; ++c)
                next = at(row, c);
            if (next != nullptr) {
                facts.Beside.append({label, next});
                continue;
            }
            for (int r = row + rowSpan; r < grid->rowCount() && next == nullptr; ++r)
                next = at(r, column);
            if (next != nullptr)
                facts.Below.append({label, next});
        } else if (IsField(widget)) {
            tCell cell{widget, nullptr, nullptr};
            if (column > 0 && at(row, 0) != nullptr)
                cell.Row = caption(at(row, 0)->widget());
            for (int r = row - 1; r >= 0; --r) {
                QLayoutItem* above = at(r, column);
                if (above == nullptr || fieldOf(above) == nullptr) {
                    if (r == 0 && above != nullptr)
                        cell.Column = caption(above->widget());
                    break;
                }
            }
            facts.Cells.append(cell);
        }
    }
}

void collect(QLayout* layout, tLayoutFacts& facts)
{
    if (layout == nullptr)
        return;
    for (int i = 0; i < layout->count(); ++i)
        facts.Placed.insert(layout->itemAt(i)->widget());
    if (auto* form = qobject_cast<QFormLayout*>(layout)) {
        for (int row = 0; row < form->rowCount(); ++row)
            if (QLayoutItem* item = form->itemAt(row, QFormLayout::LabelRole))
                if (QLabel* label = freeCaption(item->widget()))
                    facts.Beside.append({label, form->itemAt(row, QFormLayout::FieldRole)});
    } else if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        collectGrid(grid, facts);
    } else {
        for (int i = 0; i < layout->count(); ++i) {
            QLabel* label = freeCaption(layout->itemAt(i)->widget());
            if (label == nullptr)
                continue;
            for (int j = i + 1; j < layout->count(); ++j)
                if (!isSpacer(layout->itemAt(j))) {
                    facts.Beside.append({label, layout->itemAt(j)});
                    break;
                }
        }
    }
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout* inner = layout->itemAt(i)->layout())
            collect(inner, facts);
}

/// Ties a label to its field. A buddy names the field and follows the
/// label's text (a change of language); it works where the label is the
/// field's sibling, and where the label has no "&", which a buddy would
/// turn into a keyboard mark. Lists and grids read no buddy. Elsewhere the
/// field takes the label's text as its name.
void tie(QLabel* label, QWidget* field)
{
    const bool views = qobject_cast<QAbstractItemView*>(field) != nullptr;
    const bool siblings = label->parentWidget() == field->parentWidget();
    if (!views && siblings && !label->text().contains(QLatin1Char('&'))) {
        label->setBuddy(field);
        return;
    }
    field->setAccessibleName(shownText(label));
}

/// The name of a cell of a table of fields: its row's caption, then its
/// column's.
QString cellName(const tCell& cell)
{
    QStringList parts;
    for (const QLabel* label : {cell.Row, cell.Column})
        if (label != nullptr)
            parts << shownText(label);
    return parts.join(QLatin1Char(' '));
}

/// The fields under a widget, itself included.
QList<QWidget*> fieldsUnder(QWidget* root)
{
    QList<QWidget*> fields;
    if (IsField(root))
        fields << root;
    for (QWidget* w : root->findChildren<QWidget*>())
        if (IsField(w))
            fields << w;
    return fields;
}

class tShowWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() || qobject_cast<QMdiSubWindow*>(widget) != nullptr)
                NameFields(widget);
        }
        return false;
    }
};

}  // namespace

bool IsField(const QWidget* widget)
{
    if (widget == nullptr)
        return false;
    if (qobject_cast<const QLineEdit*>(widget) != nullptr) {
        // The edit inside a spin or combo box is named through its box.
        const QWidget* box = widget->parentWidget();
        return qobject_cast<const QAbstractSpinBox*>(box) == nullptr && qobject_cast<const QComboBox*>(box) == nullptr;
    }
    return qobject_cast<const QAbstractSpinBox*>(widget) != nullptr || qobject_cast<const QComboBox*>(widget) != nullptr ||
           qobject_cast<const QTextEdit*>(widget) != nullptr || qobject_cast<const QPlainTextEdit*>(widget) != nullptr ||
           (qobject_cast<const QAbstractItemView*>(widget) != nullptr &&
            qobject_cast<const QHeaderView*>(widget) == nullptr);
}

QString NameOf(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    if (face == nullptr)
        return QString();
    // The label tied to a field is what a reader announces it by; a combo
    // box has no other name here (Qt gives it its current entry as name on
    // Linux and its label through the relation only).
    for (const auto& [label, relation] : face->relations(QAccessible::Label))
        if (label != nullptr && !label->text(QAccessible::Name).isEmpty())
            return label->text(QAccessible::Name);
    if (qobject_cast<QComboBox*>(widget) != nullptr)
        return QString();
    return face->text(QAccessible::Name);
}

void NameFields(QWidget* window)
{
    if (window == nullptr)
        return;
    tLayoutFacts facts;
    collect(window->layout(), facts);
    for (QWidget* w : window->findChildren<QWidget*>())
        collect(w->layout(), facts);

    // A field is named once: by what it already has; in a table of fields
    // by its row and column; else by the label beside it, then by one
    // above it, then by its row's caption alone; a field placed by hand by
    // the label placed just above it or before it.
    const QList<QWidget*> fields = fieldsUnder(window);
    QSet<QWidget*> named;
    for (QWidget* field : fields)
        if (!field->accessibleName().isEmpty())
            named.insert(field);
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->buddy() != nullptr)
            named.insert(label->buddy());
    const auto nameCells = [&](bool tables) {
        for (const tCell& cell : facts.Cells)
            if (!named.contains(cell.Field) && (cell.Column != nullptr && cell.Row != nullptr) == tables &&
                !cellName(cell).isEmpty()) {
                cell.Field->setAccessibleName(cellName(cell));
                named.insert(cell.Field);
            }
    };
    nameCells(true);
    for (const QList<tPair>* pairs : {&facts.Beside, &facts.Below})
        for (const tPair& pair : *pairs) {
            QWidget* field = fieldOf(pair.Next);
            if (field == nullptr || named.contains(field) || pair.Label->buddy() != nullptr)
                continue;
            tie(pair.Label, field);
            named.insert(field);
        }
    nameCells(false);
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (facts.Placed.contains(label) || freeCaption(label) == nullptr)
            continue;
        QWidget* field = placedAfter(label, fields, facts.Placed);
        if (field != nullptr && !named.contains(field)) {
            tie(label, field);
            named.insert(field);
        }
    }

    for (QWidget* field : fields) {
        if (named.contains(field))
            continue;
        QString name;
        if (const auto* own = dynamic_cast<const tAccessibleCaption*>(field))
            name = own->AccessibleCaption();
        if (name.isEmpty())
            if (const auto* edit = qobject_cast<const QLineEdit*>(field))
                name = edit->placeholderText();
        if (name.isEmpty())
            name = field->toolTip();
        if (!name.isEmpty())
            field->setAccessibleName(name);
    }
}

void Install()
{
    static QPointer<tShowWatcher> watcher;
    if (watcher || qApp == nullptr)
        return;
    watcher = new tShowWatcher(qApp);
    qApp->installEventFilter(watcher);
}

}  // namespace AccessibleNames

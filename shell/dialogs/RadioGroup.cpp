#include "shell/dialogs/RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

tRadioGroup::tRadioGroup(QWidget* parent, const char* name, int columns)
    : QGroupBox(parent), group_(new QButtonGroup(this)), columns_(columns < 1 ? 1 : columns)
{
    setObjectName(QString::fromLatin1(name));
    group_->setExclusive(true);
    new QGridLayout(this);
    connect(group_, &QButtonGroup::idClicked, this, &tRadioGroup::Clicked);
}

void tRadioGroup::SetItems(const QStringList& captions)
{
    const int chosen = ItemIndex();
    for (QRadioButton* button : buttons_) {
        group_->removeButton(button);
        delete button;
    }
    buttons_.clear();
    auto* grid = static_cast<QGridLayout*>(layout());
    const int rows = (int(captions.size()) + columns_ - 1) / columns_;
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new QRadioButton(captions[i], this);
        button->setObjectName(objectName() + QString::number(i));
        group_->addButton(button, i);
        grid->addWidget(button, rows > 0 ? i % rows : 0, rows > 0 ? i / rows : 0);
        buttons_.append(button);
    }
    SetItemIndex(chosen);
}

void tRadioGroup::SetCaptions(const QStringList& captions)
{
    for (int i = 0; i < captions.size() && i < buttons_.size(); ++i)
        buttons_[i]->setText(captions[i]);
}

QRadioButton* tRadioGroup::Button(int index) const
{
    return index >= 0 && index < buttons_.size() ? buttons_[index] : nullptr;
}

int tRadioGroup::ItemIndex() const { return group_->checkedId(); }

void tRadioGroup::SetItemIndex(int index)
{
    if (QRadioButton* button = Button(index)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked: lift that to clear it.
    group_->setExclusive(false);
    for (QRadioButton* button : buttons_)
        button->setChecked(false);
    group_->setExclusive(true);
}

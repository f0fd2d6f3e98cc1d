#pragma once

#include <QColor>
#include <QFont>
#include <QString>

/// A markup tag around a text: an attribute text and the text it wraps.
/// The plain tag renders its text as it is; kinds of tags wrap it.
class tHtmlTag {
public:
    virtual ~tHtmlTag() = default;
    /// Puts a "$" in front when the attribute lacks one.
    virtual void SetAttribute(const QString& attribute);
    virtual QString GetAttribute() const;
    virtual void SetText(const QString& text);
    virtual QString Render() const;

protected:
    QString attribute_;
    QString text_;
};

/// A font tag: renders "<font face=... color=... size=...>text</font>" with
/// only the attributes in which its font differs from the base font (the
/// text windows' font, whose colour is black), or the bare text when none
/// differs or the text is empty. The colour attribute is "$RRGGBB".
class tHtmlTagFont : public tHtmlTag {
public:
    /// base: the font the texts are shown in; baseColor its colour.
    explicit tHtmlTagFont(const QFont& base, const QColor& baseColor = Qt::black);

    void SetAttribute(const QString& attribute) override;
    QString GetAttribute() const override;
    QString Render() const override;

    void SetFont(const QFont& font) { font_ = font; }
    void SetColor(const QColor& color) { color_ = color; }
    const QFont& Font() const { return font_; }
    const QColor& Color() const { return color_; }

    /// The markup size code of a point size: 8 or less 1, 9 to 10 2, 11 3,
    /// 12 4, 13 to 14 5, 15 to 18 6, larger 7.
    static int SizeCode(int points);

private:
    QFont base_;
    QColor baseColor_;
    QFont font_;
    QColor color_;
};

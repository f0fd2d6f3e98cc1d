/*
 * Reads a filter string from left to right and writes a matching SQL condition, with a "?" for
 * each number or text in it. A recursive-descent parser takes one token at a time from the lexer:
 * expr joins terms with and/or, while term handles not, single comparisons and parentheses, for
 * which it calls expr again. Placeholders are positional, so the SQL text and the parameter list
 * must grow in the same order. The first error is kept in the parser, and the methods unwind by
 * returning false.
 */
#include "engine/data/FilterExpression.h"

namespace {

struct tToken {
    enum Kind { End, Ident, Number, Text, Op, LParen, RParen } kind = End;
    QString text;
};

// Holds the state of one pass over one string: pos_ is the next unread character, tok_ the token
// being examined. expr and term expect tok_ on their first token and, on success, leave it on the
// first token after what they consumed.
class tFilterParser {
public:
    tFilterParser(const QString& source, bool caseInsensitive)
        : src_(source), caseInsensitive_(caseInsensitive) {}

    bool Run(sqltext::tSqlFragment& out, QString& error)
    {
        if (!advance() || !expr(out.Sql, out.Params))
            return fail(error);
        // Leftover input is refused, not dropped: "A=1 B=2" ends its expression after 1 with tok_
        // on B.
        if (tok_.kind != tToken::End) {
            error_ = QStringLiteral("unexpected \"%1\"").arg(tok_.text);
            return fail(error);
        }
        // The outer parentheses keep the condition whole when it is joined to others. Without
        // them, "A=1 or B=2" followed by "and C=3" would bind as A=1 or (B=2 and C=3).
        out.Sql = QLatin1Char('(') + out.Sql + QLatin1Char(')');
        return true;
    }

private:
    bool fail(QString& error)
    {
        error = QStringLiteral("Invalid filter \"%1\": %2").arg(src_, error_);
        return false;
    }

    bool lex()
    {
        while (pos_ < src_.size() && src_[pos_].isSpace())
            ++pos_;
        tok_ = tToken{};
        if (pos_ >= src_.size())
            return true;
        const QChar c = src_[pos_];
        if (c.isLetter() || c == '_') {
            const int start = pos_;
            while (pos_ < src_.size() && (src_[pos_].isLetterOrNumber() || src_[pos_] == '_' || src_[pos_] == '$'))
                ++pos_;
            tok_ = {tToken::Ident, src_.mid(start, pos_ - start)};
            return true;
        }
        if (c.isDigit() || ((c == '-' || c == '.') && pos_ + 1 < src_.size() && (src_[pos_ + 1].isDigit() || src_[pos_ + 1] == '.'))) {
            const int start = pos_++;
            while (pos_ < src_.size() && (src_[pos_].isDigit() || src_[pos_] == '.'))
                ++pos_;
            tok_ = {tToken::Number, src_.mid(start, pos_ - start)};
            return true;
        }
        if (c == '\'') {
            QString text;
            ++pos_;
            for (;;) {
                if (pos_ >= src_.size()) {
                    error_ = QStringLiteral("unterminated text");
                    return false;
                }
                // Looking one character ahead tells an embedded quote from the closing one:
                // 'O''Neil' gives O'Neil.
                if (src_[pos_] == '\'') {
                    if (pos_ + 1 < src_.size() && src_[pos_ + 1] == '\'') {
                        text += QLatin1Char('\'');
                        pos_ += 2;
                        continue;
                    }
                    ++pos_;
                    break;
                }
                text += src_[pos_++];
            }
            tok_ = {tToken::Text, text};
            return true;
        }
        if (c == '(' || c == ')') {
            ++pos_;
            tok_ = {c == '(' ? tToken::LParen : tToken::RParen, QString(c)};
            return true;
        }
        // Two-character operators come first; otherwise "<=" would be read as "<" and leave a
        // stray "=".
        static const char* const ops[] = {"<>", "!=", "<=", ">=", "=", "<", ">"};
        for (const char* op : ops) {
            const QString o = QString::fromLatin1(op);
            if (src_.mid(pos_, o.size()) == o) {
                pos_ += o.size();
                tok_ = {tToken::Op, o == QLatin1String("!=") ? QStringLiteral("<>") : o};
                return true;
            }
        }
        error_ = QStringLiteral("unexpected character \"%1\"").arg(c);
        return false;
    }

    bool advance() { return lex(); }

    bool isWord(const char* word) const
    {
        return tok_.kind == tToken::Ident && tok_.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }

    // Joins terms without grouping them, so SQL's own precedence applies: in "A=1 or B=2 and C=3"
    // the "and" binds tighter. Parameters are appended directly by each term, in reading order.
    bool expr(QString& sql, QVariantList& params)
    {
        if (!term(sql, params))
            return false;
        while (isWord("and") || isWord("or")) {
            const QString joint = tok_.text.toLower() == QLatin1String("and") ? QStringLiteral(" and ") : QStringLiteral(" or ");
            if (!advance())
                return false;
            QString right;
            if (!term(right, params))
                return false;
            sql += joint + right;
        }
        return true;
    }

    bool term(QString& sql, QVariantList& params)
    {
        // Recursing into term, not expr, limits "not" to the next term: "not A=1 and B=2" negates
        // A=1 alone.
        if (isWord("not")) {
            if (!advance())
                return false;
            QString inner;
            if (!term(inner, params))
                return false;
            sql = QStringLiteral("not ") + inner;
            return true;
        }
        if (tok_.kind == tToken::LParen) {
            if (!advance())
                return false;
            QString inner;
            if (!expr(inner, params))
                return false;
            if (tok_.kind != tToken::RParen) {
                error_ = QStringLiteral("missing \")\"");
                return false;
            }
            sql = QLatin1Char('(') + inner + QLatin1Char(')');
            return advance();
        }
        if (tok_.kind != tToken::Ident || !sqltext::IsIdentifier(tok_.text)) {
            error_ = QStringLiteral("field name expected at \"%1\"").arg(tok_.text);
            return false;
        }
        const QString field = sqltext::Quoted(tok_.text);
        if (!advance())
            return false;
        if (isWord("is")) {
            if (!advance())
                return false;
            bool negated = false;
            if (isWord("not")) {
                negated = true;
                if (!advance())
                    return false;
            }
            if (!isWord("null")) {
                error_ = QStringLiteral("\"null\" expected");
                return false;
            }
            sql = field + (negated ? QStringLiteral(" is not null") : QStringLiteral(" is null"));
            return advance();
        }
        if (isWord("starting")) {
            // A prefix: every value that begins with the text, whatever
            // follows it (accented letters included).
            if (!advance())
                return false;
            if (isWord("with") && !advance())
                return false;
            if (tok_.kind != tToken::Text) {
                error_ = QStringLiteral("text expected after %1 starting with").arg(field);
                return false;
            }
            params << tok_.text;
            // The cast gives the parameter a type and length of its own; inside upper() there
            // would be no field to derive them from.
            sql = caseInsensitive_ ? QStringLiteral("upper(%1) starting with upper(cast(? as varchar(255)))").arg(field)
                                   : field + QStringLiteral(" starting with cast(? as varchar(255))");
            return advance();
        }
        if (tok_.kind != tToken::Op) {
            error_ = QStringLiteral("comparison expected after %1").arg(field);
            return false;
        }
        const QString op = tok_.text;
        if (!advance())
            return false;
        if (tok_.kind == tToken::Number) {
            bool ok = false;
            const double value = tok_.text.toDouble(&ok);
            if (!ok) {
                error_ = QStringLiteral("bad number \"%1\"").arg(tok_.text);
                return false;
            }
            // 5 is bound as an integer, 5.0 as a double, because a point in the text rules out the
            // integer form.
            const bool whole = !tok_.text.contains(QLatin1Char('.')) && value == qint64(value);
            params << (whole ? QVariant(qint64(value)) : QVariant(value));
            sql = field + op + QLatin1Char('?');
        } else if (tok_.kind == tToken::Text) {
            params << tok_.text;
            if (caseInsensitive_)
                sql = QStringLiteral("upper(%1)%2upper(cast(? as varchar(255)))").arg(field, op);
            else
                sql = field + op + QStringLiteral("cast(? as varchar(255))");
        } else if (isWord("null")) {
            // SQL comparisons with null yield unknown, so "= null" and "<> null" become "is null"
            // and "is not null", with no parameter. The lexer has already turned "!=" into "<>".
            sql = field + (op == QLatin1String("<>") ? QStringLiteral(" is not null") : QStringLiteral(" is null"));
        } else {
            error_ = QStringLiteral("value expected after %1%2").arg(field, op);
            return false;
        }
        return advance();
    }

    QString src_;
    bool caseInsensitive_;
    int pos_ = 0;
    tToken tok_;
    QString error_;
};

}  // namespace

// The result is emptied first because the parser appends to its parameters, and again on failure
// so that no half-built condition reaches the caller.
bool tFilterExpression::Parse(const QString& filter, bool caseInsensitive,
                              sqltext::tSqlFragment& result, QString& error)
{
    result = {};
    error.clear();
    if (filter.trimmed().isEmpty())
        return true;
    tFilterParser parser(filter, caseInsensitive);
    if (!parser.Run(result, error)) {
        result = {};
        return false;
    }
    return true;
}

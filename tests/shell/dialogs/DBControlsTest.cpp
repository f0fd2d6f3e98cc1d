/*
 * Tests the data-bound controls and the undo of dialog work on the COUNTRY and STATE tables. Two
 * views of the data are compared throughout: the open table, which shows changes posted in its own
 * transaction, and Scalar, which reads what has been committed. A control is tied to a table by
 * SetDataSet and, for a single value, SetDataField; from then on a change in the control puts the
 * table in edit state, and a move of the table updates the control.
 */
#include "shell/dialogs/DBControls.h"
#include "shell/dialogs/DialogWork.h"
#include "tests/shell/dialogs/DialogFixture.h"

#include "engine/data/DataSetModel.h"

#include <QTest>
#include <QToolButton>

namespace {

class DBControls : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        // A fatal failure in the base SetUp returns from that function only, so without this check
        // the next line could use a data module that was never made.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(data_->CountryTable.Open()) << data_->CountryTable.LastError().toStdString();
    }
    // Counts committed rows, so rows that are merely posted in CountryTrans are left out.
    int Countries() { return Scalar(QStringLiteral("select count(*) from COUNTRY")).toInt(); }
};

TEST_F(DBControls, UndoTakesBackOnlyTheDialogsOwnChanges)
{
    TIBTable2& t = data_->CountryTable;
    // Taken before either dialog works, so at the end exactly one row more, Atlantis, may remain.
    const int before = Countries();
    // Confirmed earlier by another dialog: stays.
    tDialogWork earlier({data_->CountryTrans});
    QString error;
    ASSERT_TRUE(earlier.Begin(error)) << error.toStdString();
    // The calls are chained with && so that a refused step stops the rest and the assertion fails
    // there.
    ASSERT_TRUE(t.Append() && t.SetValue(QStringLiteral("COUNTRY"), QStringLiteral("Atlantis")) &&
                t.SetValue(QStringLiteral("CODE"), 999) && t.Post());
    ASSERT_TRUE(earlier.Keep(error)) << error.toStdString();

    // The second work begins after the first was kept, so its undo reaches back to this point and
    // no further.
    tDialogWork mine({data_->CountryTrans});
    ASSERT_TRUE(mine.Begin(error)) << error.toStdString();
    ASSERT_TRUE(t.Append() && t.SetValue(QStringLiteral("COUNTRY"), QStringLiteral("Lemuria")) &&
                t.SetValue(QStringLiteral("CODE"), 998) && t.Post());
    ASSERT_TRUE(t.Locate(QStringLiteral("COUNTRY"), {QStringLiteral("France")}, 0));
    ASSERT_TRUE(t.Edit() && t.SetValue(QStringLiteral("LANGUAGE"), 7) && t.Post());
    // This row is left in insert state on purpose: Undo has to drop a pending row as well as take
    // back the posted insert and the posted edit.
    ASSERT_TRUE(t.Append() && t.SetValue(QStringLiteral("COUNTRY"), QStringLiteral("Unposted")));
    mine.Undo();

    EXPECT_EQ(t.State(), tDataSetState::Browse);
    EXPECT_FALSE(t.Locate(QStringLiteral("COUNTRY"), {QStringLiteral("Lemuria")}, 0));
    EXPECT_TRUE(t.Locate(QStringLiteral("COUNTRY"), {QStringLiteral("Atlantis")}, 0));
    ASSERT_TRUE(t.Locate(QStringLiteral("COUNTRY"), {QStringLiteral("France")}, 0));
    // The seeded LANGUAGE of France is 1; the 7 posted above is gone.
    EXPECT_EQ(t.AsInteger(QStringLiteral("LANGUAGE")), 1);
    EXPECT_EQ(Countries(), before + 1);
}

TEST_F(DBControls, WorkConfirmedByANestedDialogSurvivesTheOuterUndo)
{
    TIBTable2& t = data_->CountryTable;
    QString error;
    tDialogWork outer({data_->CountryTrans});
    ASSERT_TRUE(outer.Begin(error));
    // Both works share one transaction, and the inner one begins while the outer is still open.
    // Once the inner work is kept, its row is committed, and the outer Undo must leave it alone.
    tDialogWork inner({data_->CountryTrans});
    ASSERT_TRUE(inner.Begin(error));
    ASSERT_TRUE(t.Append() && t.SetValue(QStringLiteral("COUNTRY"), QStringLiteral("Mu")) &&
                t.SetValue(QStringLiteral("CODE"), 997) && t.Post());
    ASSERT_TRUE(inner.Keep(error)) << error.toStdString();
    outer.Undo();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from COUNTRY where COUNTRY = 'Mu'")).toInt(), 1);
}

TEST_F(DBControls, NavigatorMovesPostsAndAsksBeforeDeleting)
{
    TIBTable2& t = data_->CountryTable;
    TDBNavigator nav;
    nav.SetDataSet(&t);
    EXPECT_EQ(nav.Button(TDBNavigator::nbFirst)->toolTip(), QStringLiteral("First"));
    EXPECT_EQ(nav.Button(TDBNavigator::nbRefresh)->toolTip(), QStringLiteral("Refresh"));
    // On the first row there is nothing before it and nothing to post, so those buttons are off
    // while the one for the next row is on.
    t.First();
    EXPECT_FALSE(nav.Button(TDBNavigator::nbPrior)->isEnabled());
    EXPECT_TRUE(nav.Button(TDBNavigator::nbNext)->isEnabled());
    EXPECT_FALSE(nav.Button(TDBNavigator::nbPost)->isEnabled());
    nav.BtnClick(TDBNavigator::nbLast);
    EXPECT_EQ(t.RecNo(), t.RecordCount());
    EXPECT_FALSE(nav.Button(TDBNavigator::nbNext)->isEnabled());

    // A row that breaks the key is refused with the database's message and
    // stays in insert mode.
    const QVariant name = t.Value(QStringLiteral("COUNTRY"));
    const QVariant code = t.Value(QStringLiteral("CODE"));
    const QVariant language = t.Value(QStringLiteral("LANGUAGE"));
    // The three values were read before this click, because an insert makes the new, still
    // unfilled row the current one. Written into that row, they repeat an existing record and
    // break the key.
    nav.BtnClick(TDBNavigator::nbInsert);
    ASSERT_EQ(t.State(), tDataSetState::Insert);
    EXPECT_TRUE(nav.Button(TDBNavigator::nbPost)->isEnabled());
    ASSERT_TRUE(t.SetValue(QStringLiteral("COUNTRY"), name) && t.SetValue(QStringLiteral("CODE"), code) &&
                t.SetValue(QStringLiteral("LANGUAGE"), language));
    nav.BtnClick(TDBNavigator::nbPost);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("astro.adb"))) << Messages[0].toStdString();
    EXPECT_EQ(t.State(), tDataSetState::Insert);
    // Cancel is needed before the deletion below, since the refused row is still pending.
    nav.BtnClick(TDBNavigator::nbCancel);
    EXPECT_EQ(t.State(), tDataSetState::Browse);

    const int rows = t.RecordCount();
    // A value other than 0 is returned by the fixture's message handler as the answer. Set back to
    // 0, the handler picks Yes from the buttons offered, so the second click deletes the row.
    Answer = 0x00010000;  // No
    nav.BtnClick(TDBNavigator::nbDelete);
    EXPECT_EQ(t.RecordCount(), rows);
    Answer = 0;
    nav.BtnClick(TDBNavigator::nbDelete);
    EXPECT_EQ(t.RecordCount(), rows - 1);
    EXPECT_EQ(Messages.last(), QStringLiteral("Delete record?"));
}

TEST_F(DBControls, FieldEditsCheckBoxesLabelsAndLookupLists)
{
    TIBTable2& states = data_->StateTable;
    ASSERT_TRUE(states.Open());
    ASSERT_TRUE(states.Locate(QStringLiteral("STATE"), {QStringLiteral("Bayern")}, 0));
    QWidget window;
    // The window owns the controls made with new and frees them, so the test holds them by
    // reference. The label is a plain local without a parent.
    TDBEdit& code = *new TDBEdit(&window);
    code.SetDataSet(&states);
    code.SetDataField(QStringLiteral("COUNTRY"));
    TDBText name;
    name.SetDataSet(&states);
    name.SetDataField(QStringLiteral("STATE"));
    TDBLookupListBox& list = *new TDBLookupListBox(&window);
    list.move(0, 40);
    list.SetDataSet(&states);
    list.SetDataField(QStringLiteral("COUNTRY"));
    list.SetListSource(&data_->CountryTable, QStringLiteral("COUNTRY"), QStringLiteral("CODE"));
    window.show();
    window.activateWindow();
    // Keyboard focus moves only within an active window, and the check tested below runs when the
    // edit loses focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(code.text(), QStringLiteral("49"));
    EXPECT_EQ(name.text(), QStringLiteral("Bayern"));
    // The list shows country names but keeps the CODE in the item's user data. Bayern has COUNTRY
    // 49, so the item with 49 is current.
    ASSERT_NE(list.currentItem(), nullptr);
    EXPECT_EQ(list.currentItem()->data(Qt::UserRole).toInt(), 49);

    // Typing a number edits the row; letters are refused when the edit is
    // left, and the row gets back the value it had before the typing (the
    // "33" was only on the way to "33x").
    code.selectAll();
    Type(&code, QStringLiteral("33"));
    EXPECT_EQ(states.State(), tDataSetState::Edit);
    EXPECT_EQ(states.AsInteger(QStringLiteral("COUNTRY")), 33);
    EXPECT_EQ(list.currentItem()->data(Qt::UserRole).toInt(), 33);
    // Type does not select the old text, so the edit now holds "33x". It is checked only when
    // focus goes to the list.
    Type(&code, QStringLiteral("x"));
    list.setFocus();
    EXPECT_EQ(code.text(), QStringLiteral("49"));
    EXPECT_EQ(states.AsInteger(QStringLiteral("COUNTRY")), 49);
    ASSERT_FALSE(Messages.isEmpty());
    EXPECT_TRUE(Messages.last().contains(QStringLiteral("'33x' is not a valid number")));

    // Choosing in the list writes the key; the edit follows.
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->text() == QStringLiteral("Canada"))
            list.setCurrentRow(i);
    // Canada was seeded with CODE 101, and that key is what the list writes, not the name.
    EXPECT_EQ(states.AsInteger(QStringLiteral("COUNTRY")), 101);
    EXPECT_EQ(code.text(), QStringLiteral("101"));
    // Posting ends the edit but stays inside StateTrans. Only after the commit can the query
    // below, which runs in another transaction, find 101.
    ASSERT_TRUE(PostPending(&states));
    EXPECT_EQ(states.State(), tDataSetState::Browse);
    ASSERT_TRUE(data_->StateTrans->Commit());
    EXPECT_EQ(Scalar(QStringLiteral("select COUNTRY from STATE where STATE = 'Bayern'")).toInt(), 101);

    TIBTable2& countries = data_->CountryTable;
    // This row was seeded with LANGUAGE 0, so the box starts unchecked; the two clicks take it to
    // 1 and back.
    ASSERT_TRUE(countries.Locate(QStringLiteral("COUNTRY"), {QStringLiteral("Pays-Bas")}, 0));
    TDBCheckBox flag;
    flag.SetDataSet(&countries);
    flag.SetDataField(QStringLiteral("LANGUAGE"));
    EXPECT_FALSE(flag.isChecked());
    flag.show();
    Click(&flag);
    EXPECT_EQ(countries.AsInteger(QStringLiteral("LANGUAGE")), 1);
    Click(&flag);
    EXPECT_EQ(countries.AsInteger(QStringLiteral("LANGUAGE")), 0);
}

TEST_F(DBControls, GridFollowsTheRowAndPostsWhenTheRowIsLeft)
{
    TIBTable2& t = data_->CountryTable;
    TDBGrid grid;
    grid.SetDataSet(&t);
    // Just COUNTRY is listed, so the grid has to hide the table's other fields, CODE among them.
    grid.SetColumns({{QStringLiteral("COUNTRY"), 150}});
    grid.show();
    const int country = t.FieldIndex(QStringLiteral("COUNTRY"));
    EXPECT_FALSE(grid.isColumnHidden(country));
    EXPECT_TRUE(grid.isColumnHidden(t.FieldIndex(QStringLiteral("CODE"))));
    // Record numbers start at 1 and grid rows at 0, so record 3 is row 2. In the same way, row 4
    // below becomes record 5.
    t.SetRecNo(3);
    EXPECT_EQ(grid.currentIndex().row(), 2);

    const QString renamed = QStringLiteral("Renamed");
    ASSERT_TRUE(grid.Model()->setData(grid.Model()->index(2, country), renamed));
    EXPECT_EQ(t.State(), tDataSetState::Edit);
    // Leaving the edited row posts it before the table moves on.
    grid.setCurrentIndex(grid.Model()->index(4, country));
    EXPECT_EQ(t.State(), tDataSetState::Browse);
    EXPECT_EQ(t.RecNo(), 5);
    EXPECT_EQ(grid.currentIndex().row(), 4);
    // The new name is posted but not committed: another transaction counts 0, while the table
    // itself finds it.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from COUNTRY where COUNTRY = ?"), {renamed}).toInt(), 0);
    ASSERT_TRUE(t.Locate(QStringLiteral("COUNTRY"), {renamed}, 0));
}

}  // namespace

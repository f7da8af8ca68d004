#pragma once
// The Program panel: what a program running in the window writes to its terminal, and a line
// for its input. Whoever runs the program feeds it (appendOutput, clear) and hears the typed
// lines (inputLine); the panel knows nothing of debuggers or processes.
//
// The output is a list view over ProgramOutput, which holds the text as one block of bytes in
// capped rows, and the view draws only the rows on the screen: output of any shape (megabytes
// without a line break, lines of a megabyte, a stream that never ends) costs each write its own
// length, so the window keeps answering keys and clicks while it comes.

#include "ui/ProgramOutput.h"

#include <QAbstractListModel>
#include <QWidget>

#include <string_view>

class QLineEdit;
class QListView;

namespace vt {

class ProgramOutputModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    const ProgramOutput& output() const { return output_; }
    // True when the rows became wider (a longer row came): every row is as wide as the
    // longest, so that the view scrolls sideways over them all.
    bool append(std::string_view bytes);
    void clear();
    void setCaps(const OutputCaps& caps);
    // The width of a character and the height of a row in the view's font.
    void setCharacterSize(int width, int height);

private:
    void trim();

    ProgramOutput output_;
    int charWidth_ = 8;
    int rowHeight_ = 16;
    int widthInCharacters_ = 0;  // the longest row so far
};

class QtProgramPanel : public QWidget {
    Q_OBJECT
public:
    explicit QtProgramPanel(QWidget* parent = nullptr);

    // What the program wrote, as it came (CR LF, tabs, any bytes).
    void appendOutput(std::string_view bytes);
    void clear();
    void setCaps(const OutputCaps& caps) { model_->setCaps(caps); }
    const OutputCaps& caps() const { return model_->output().caps(); }
    const ProgramOutput& output() const { return model_->output(); }

    QListView* outputView() const { return view_; }
    QLineEdit* input() const { return input_; }

signals:
    // A line typed into "Input:", with the line feed a terminal sends after it.
    void inputLine(const QByteArray& line);

private:
    void takeFontMetrics();
    void copySelection();

    ProgramOutputModel* model_ = nullptr;
    QListView* view_ = nullptr;
    QLineEdit* input_ = nullptr;
};

} // namespace vt

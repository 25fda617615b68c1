#pragma once
// Everything the program tells or asks the user outside its own windows goes through this one
// interface, so that tests can answer in the user's place. Code calls the functions of Prompts.h.

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvand {

enum class Answer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };
enum class MessageKind { Information, Warning, Error, Question };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };

struct MessagePrompt {
    MessageKind kind = MessageKind::Information;
    /// Plain text; a carriage return breaks the line.
    QString text;
    MessageButtons buttons = MessageButtons::Ok;
    /// Empty for the translated word of the kind.
    QString caption = {};
    /// The button that Enter presses; the first one when not given.
    std::optional<Answer> defaultAnswer = {};
};

struct InputPrompt {
    QString caption;
    QString prompt;
    QString value = {};
    QChar passwordChar = {};
    /// 0 for no limit.
    int maxLength = 0;
};

struct InputResult {
    bool accepted = false;
    QString value;
};

struct FilePrompt {
    QString title = {};
    /// In Qt's form: "Bilder (*.jpg *.png);;Alla filer (*)".
    QString filter = {};
    /// The folder to start in, or a proposed file.
    QString start = {};
    /// Added to a saved name that has no extension; without the dot.
    QString defaultSuffix = {};
    bool confirmOverwrite = true;
    /// Receives the entry of `filter` that was chosen.
    QString* chosenFilter = nullptr;
};

enum class FileMode { Open, OpenMany, Save, Folder };

enum class HintIcon { Error = 1, Information = 2, Question = 3 };

struct HintPrompt {
    QString title;
    QString text;
    QPoint screenPoint;
    int hideAfterMs = 5000;
    HintIcon icon = HintIcon::Information;
};

class PromptService {
public:
    virtual ~PromptService() = default;

    virtual Answer message(const MessagePrompt& prompt) = 0;
    virtual InputResult input(const InputPrompt& prompt) = 0;
    /// Empty when cancelled.
    virtual QStringList files(FileMode mode, const FilePrompt& prompt) = 0;
    virtual std::optional<QColor> color(const QColor& initial) = 0;
    virtual std::optional<QFont> font(const QFont& initial) = 0;
    virtual void hint(const HintPrompt& prompt) = 0;
};

/// Installs a service (null for the real dialogs) and returns the one installed before.
PromptService* setPromptService(PromptService* service);

} // namespace orvand

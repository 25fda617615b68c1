#pragma once
// Input masks in the picture syntax that the site's settings and pick lists store:
//   # digit   ? letter   & letter, made upper case   ~ letter, made lower case
//   @ any character   ! any character, made upper case   ; takes the next character literally
//   [a] optional   {a,b} one of   *a any number of   *3a exactly three of
// Every other character stands for itself.

#include <QValidator>

#include <memory>

class QLineEdit;

namespace orvand {

/// Refuses what can never match, corrects letter case and fills in a literal that the user skips,
/// such as the hyphen of a personal number. An empty text and an empty mask are always acceptable.
class PictureMask : public QValidator {
public:
    explicit PictureMask(const QString& mask, QObject* parent = nullptr);
    ~PictureMask() override;

    State validate(QString& input, int& position) const override;

    /// Whether the text, as it stands, fills the mask.
    bool matches(const QString& text) const;

private:
    class Automaton;
    std::unique_ptr<const Automaton> automaton_;
};

/// Replaces the field's mask.
void setPictureMask(QLineEdit* edit, const QString& mask);

} // namespace orvand

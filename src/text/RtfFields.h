#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace nimbral {

// The \field groups open at a point of the text, innermost last: each with the group depth it
// was opened at and its \fldinst instruction, of which HYPERLINK is understood.
class RtfFields {
public:
    void open(int depth);
    void instructionText(const QString& text);
    // Drops the fields opened deeper than a group depth the reader has returned to.
    void closeDeeperThan(int depth);

    bool isOpen() const { return !m_fields.empty(); }
    // The link target of the innermost field's result, or nothing when it is not a hyperlink.
    std::optional<QString> link() const;

    // The target of a HYPERLINK instruction: its address, with the \l "anchor" switch joined by "#".
    static std::optional<QString> hyperlinkTarget(const QString& instruction);

private:
    struct Field {
        int depth;
        QString instruction;
    };
    std::vector<Field> m_fields;
};

} // namespace nimbral

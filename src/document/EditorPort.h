#pragma once
// What the document logic reads and writes in the editor. The editor window implements it;
// tests fake it.

#include <string>

namespace vt {

class EditorPort {
public:
    virtual ~EditorPort() = default;

    // The whole text as the editor holds it (line breaks as they stand).
    virtual std::string documentText() const = 0;
    virtual bool documentEmpty() const = 0;
    // Replaces the whole text directly: no change notification, no undo step; the caret goes
    // to the start. The modified flag is left to the caller.
    virtual void replaceDocument(const std::string& bytes) = 0;
    virtual bool documentModified() const = 0;
    virtual void setDocumentModified(bool modified) = 0;
};

} // namespace vt

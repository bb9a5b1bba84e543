#pragma once

#include <string>

#include "framework/Document.h"

// The document holds no data: it loads a file into the view's input text and
// saves the view's output text, never over the file the input came from.
class CMirelDoc : public CDocument {
 public:
  CMirelDoc();
  ~CMirelDoc() override;
  static const CRuntimeClass classCMirelDoc;

  // Titles the new document "New Data".
  BOOL OnNewDocument() override;
  // Also remembers the file as the input file.
  BOOL OnOpenDocument(const std::string& pathName) override;
  // Loading: the file's bytes, unchanged, become the input text. Storing:
  // the output text with each line feed written as carriage return, line feed.
  void Serialize(CArchive& ar) override;
  // A failed save says that the output was not saved.
  void ReportSaveLoadException(const std::string& pathName, const std::string& reason, BOOL bSaving,
                               UINT nIDPDefault) override;

 protected:
  const MessageMap* GetMessageMap() const override;

 private:
  // Asks for a file name, offering none, and saves the output there; the input file is refused.
  void OnSaveOutput();

  // The last file loaded, kept after Ctrl+N, which keeps the input text.
  std::string m_strInputPathName;
};

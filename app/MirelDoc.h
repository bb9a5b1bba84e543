#pragma once

#include "framework/Document.h"

// The document holds no data: it loads a file into the view's input text and
// saves the view's output text.
class CMirelDoc : public CDocument {
 public:
  CMirelDoc();
  ~CMirelDoc() override;
  static const CRuntimeClass classCMirelDoc;

  // Titles the new document "New Data".
  BOOL OnNewDocument() override;
  // Loading: the file's bytes, unchanged, become the input text. Storing:
  // the output text with each line feed written as carriage return, line feed.
  void Serialize(CArchive& ar) override;

 protected:
  const MessageMap* GetMessageMap() const override;
};

#pragma once

#include <optional>
#include <string>

#include "InputAnalysis.h"
#include "framework/Document.h"

class CMirelView;

// The document loads a file into the view's input text and saves the view's
// output text, never over the file the input came from. It keeps the last
// run that filled the output, for its picture.
class CMirelDoc : public CDocument {
 public:
  CMirelDoc();
  ~CMirelDoc() override;
  static const CRuntimeClass classCMirelDoc;

  // Titles the new document "New Data" and empties both texts.
  BOOL OnNewDocument() override;
  // Also remembers the file as the input file; the output of an earlier input goes.
  BOOL OnOpenDocument(const std::string& pathName) override;
  // Loading: the file's bytes, unchanged, become the input text. Storing:
  // the output text with each line feed written as carriage return, line feed.
  void Serialize(CArchive& ar) override;
  // A failed save says that the output was not saved.
  void ReportSaveLoadException(const std::string& pathName, const std::string& reason, BOOL bSaving,
                               UINT nIDPDefault) override;
  // Typed input goes only when the user says so.
  BOOL SaveModified() override;
  // A run is cancelled first; the frame closes once it has ended.
  BOOL CanCloseFrame() override;

  // The run whose output the view now shows.
  void KeepRun(InputAnalysis run, const mirel::AnalysisSettings& settings);

 protected:
  const MessageMap* GetMessageMap() const override;

 private:
  CMirelView* View() const;
  // Asks for a file name, offering none, and saves the output there; the input file is refused.
  void OnSaveOutput();
  // Asks for a file name and writes the SVG picture of the last run there, as the command's --plot draws it.
  void OnSavePicture();

  // The last file loaded, kept after New Data too: a save never replaces it.
  std::string m_strInputPathName;
  std::optional<InputAnalysis> m_lastRun;
  mirel::AnalysisSettings m_lastRunSettings;
};

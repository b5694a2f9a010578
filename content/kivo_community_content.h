// KivoCommunityContent: the community content browser. Lists the items
// installed on the console and those published, one row of buttons per item,
// and drives every content operation from the controller through a focus map
// and the P-release activation latch. Hears the service as a content listener.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/bitmap.h"
#include "platform/input/focus_manager.h"
#include "content/kivo_content.h"
#include "content/kivo_mod.h"
#include "engine/component.h"
#include "engine/texture.h"
#include "platform/kivo_sdk_listeners.h"

namespace engine {
class Gui;
}

class KivoCommunityContent : public engine::Component,
                             public KivoSDK::IContentInitializedListener,
                             public KivoSDK::IContentDeleteListener,
                             public KivoSDK::IContentDownloadListener,
                             public KivoSDK::IContentInstalledSearchListener,
                             public KivoSDK::IContentPublishedSearchListener,
                             public KivoSDK::IContentPublishListener,
                             public KivoSDK::IContentSaveListener,
                             public KivoSDK::IContentUnpublishListener,
                             public KivoSDK::IResumeListener {
 public:
  using KivoMod = tv::kivo::console::api::content::KivoMod;
  using SortMethod = tv::kivo::console::api::content::KivoContent::SortMethod;
  using FocusManager = focus::FocusManager;

  // One listed item: its values copied when the row is made, its textures and
  // the identities of its six buttons.
  struct WidgetKivoMod {
    std::shared_ptr<KivoMod> m_instance;
    bool m_searchByInstalled = false;
    bool m_searchByPublished = false;
    focus::ButtonToken m_buttonEdit, m_buttonPublish, m_buttonDelete, m_buttonDownload, m_buttonFlag, m_buttonRate;
    std::string m_category;
    std::string m_description;
    std::string m_filenames;
    std::string m_metaData;
    std::vector<std::shared_ptr<engine::Texture2D>> m_screenshots;
    std::string m_tags;
    std::vector<std::shared_ptr<engine::Texture2D>> m_thumbnails;
    std::string m_title;
    bool m_isPublished = false, m_isDownloading = false, m_isInstalled = false, m_isFlagged = false;
    int m_ratingCount = 0;
    float m_ratingAverage = 0.0f;
    std::optional<float> m_userRating;

    // The six buttons from left to right.
    std::vector<focus::ButtonIdentity> buttons() const;
    // The label text of the row, as drawn.
    std::string text() const;
  };

  // Setting: entry 0 goes to created items, entry 1 to edited ones.
  std::vector<std::shared_ptr<engine::Texture2D>> m_textureScreenshots;

  // --- what the screen shows, read by the state dump and tests ---
  const std::string& status() const { return m_status; }
  bool isAvailable() const { return m_isAvailable; }
  const std::string& installedLine() const { return m_lblInstalled; }
  const std::string& publishedLine() const { return m_lblPublished; }
  const std::vector<std::unique_ptr<WidgetKivoMod>>& widgets() const { return m_widgets; }
  const FocusManager& focus() const { return m_focusManager; }
  // The focused button's caption with its row ("row 2 Rate"), or "none".
  std::string focusedButtonName() const;
  focus::ButtonIdentity searchByRatingButton() const { return m_btnSearchByRating.identity(); }
  focus::ButtonIdentity searchByCreatedAtButton() const { return m_btnSearchByCreatedAt.identity(); }
  focus::ButtonIdentity searchByUpdatedAtButton() const { return m_btnSearchByUpdatedAt.identity(); }
  focus::ButtonIdentity createButton() const { return m_btnCreate.identity(); }
  int bitmapScreenshotCount() const { return static_cast<int>(m_bitmapScreenshots.size()); }

  void publishState(engine::StateWriter& writer) const override;

  // --- listener operations ---
  void ContentInitializedOnInitialized() override;
  void ContentInitializedOnDestroyed() override;
  void ContentDeleteOnDeleted(KivoMod* kivoMod) override;
  void ContentDeleteOnDeleteFailed(KivoMod* kivoMod, int code, const std::string& reason) override;
  void ContentDownloadOnComplete(KivoMod* kivoMod) override;
  void ContentDownloadOnFailed(KivoMod* kivoMod) override;
  void ContentDownloadOnProgress(KivoMod* kivoMod, int progress) override;
  void ContentInstalledSearchOnResults(const KivoSDK::KivoModList& kivoMods, int count) override;
  void ContentInstalledSearchOnError(int code, const std::string& reason) override;
  void ContentPublishedSearchOnResults(const KivoSDK::KivoModList& kivoMods, int count) override;
  void ContentPublishedSearchOnError(int code, const std::string& reason) override;
  void ContentPublishOnSuccess(KivoMod* kivoMod) override;
  void ContentPublishOnError(KivoMod* kivoMod, int code, const std::string& reason) override;
  void ContentSaveOnSuccess(KivoMod* kivoMod) override;
  void ContentSaveOnError(KivoMod* kivoMod, int code, const std::string& reason) override;
  void ContentUnpublishOnSuccess(KivoMod* kivoMod) override;
  void ContentUnpublishOnError(KivoMod* kivoMod, int code, const std::string& reason) override;
  void KivoOnResume() override;

 protected:
  void onCreate() override;
  void onUpdate() override;
  void onGui() override;
  void onDestroy() override;

 private:
  // Whether a button may be activated only while the GUI is enabled for it.
  enum class Gate { Always, WhenEnabled };

  void setStatus(std::string text);
  void RunSearch();
  void CleanWidgets();
  static void disposeRow(WidgetKivoMod& row);
  void ResetFocus();
  void UpdateFocus();
  void AddWidgets(const KivoSDK::KivoModList& mods, bool searchByInstalled, bool searchByPublished);
  void Create();
  void Edit(KivoMod& mod);
  void Publish(KivoMod& mod);
  void Unpublish(KivoMod& mod);
  void Delete(KivoMod& mod);
  void Download(KivoMod& mod);
  void Rate(KivoMod& mod);
  void Flag(KivoMod& mod);

  // Draws a 40-unit button, red while focused; true when its action is due.
  bool activated(engine::Gui& gui, focus::ButtonIdentity identity, const std::string& text, Gate gate);
  void drawRow(engine::Gui& gui, WidgetKivoMod& row);

  FocusManager m_focusManager;
  focus::ButtonToken m_btnSearchByRating, m_btnSearchByCreatedAt, m_btnSearchByUpdatedAt, m_btnCreate;
  bool m_buttonClicked = false;
  std::string m_status = "Status:";
  bool m_isAvailable = false;
  std::string m_lblInstalled = "Installed Results: count=0 list count=0";
  std::string m_lblPublished = "Published Results: count=0 list count=0";
  std::vector<std::unique_ptr<Android::Graphics::Bitmap>> m_bitmapScreenshots;
  std::vector<std::unique_ptr<WidgetKivoMod>> m_widgets;
  KivoSDK::KivoModList m_pendingInstalledSearchResults;
  KivoSDK::KivoModList m_pendingPublishedSearchResults;
  SortMethod m_sortMethod = SortMethod::Rating;
  glm::vec4 m_backgroundAtStart{1.0f};  // restored after each button
};

// KivoCommunityContent: listener operations, searches, rows and the focus
// map, then the screen drawn with the immediate-mode GUI and its actions.
#include "content/kivo_community_content.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <utility>

#include "content/input_stream.h"
#include "content/kivo_mod_screenshot.h"
#include "content/output_stream.h"
#include "content/texture_bitmap_conversion.h"
#include "engine/engine.h"
#include "engine/gui.h"
#include "engine/log.h"
#include "platform/input/kivo_controller.h"
#include "platform/input/kivo_input.h"
#include "platform/kivo_engine_plugin.h"

namespace {

using tv::kivo::console::api::KivoController;
using tv::kivo::sdk::KivoEnginePlugin;

// Shows installed and published community content as rows of buttons and runs operations on them.
// Listener operations report each outcome in the status line, and those that change the content
// call RunSearch, which empties the list and asks for both searches again. Search answers are
// parked in two pending lists that onUpdate turns into rows through AddWidgets, which also
// rebuilds the focus map. onGui draws the screen and starts actions through activated, which
// combines the focus map with the shared latch m_buttonClicked. Row values are copies taken when
// the row is made, so they change with the next search answer.
constexpr const char* STATUS = "Status: {0}";
constexpr const char* STATUS_ERROR = "Status: {0} code={1} reason={2}";
constexpr const char* STATUS_PROGRESS = "Status: {0} progress={1}";
constexpr const char* STATUS_COUNT = "Status: {0} count={1}";
constexpr int MAX_ROWS_FOR_CREATE = 7;
// Upper bound on the bytes shown per file, because AddWidgets makes a single read with a buffer of
// this size.
constexpr size_t FILE_READ_BUFFER = 100000;
constexpr float BUTTON_HEIGHT = 40.0f;
constexpr float ROW_MARGIN = 150.0f;
constexpr float IMAGE_SIZE = 128.0f;

// Arguments fill the numbered places in order: STATUS_PROGRESS with "ContentDownloadOnProgress"
// and "40" gives "Status: ContentDownloadOnProgress progress=40".
std::string text(std::string_view format, const std::vector<std::string>& arguments) {
  return engine::formatText(format, arguments);
}

// General notation with up to seven significant digits.
std::string general(float value) {
  // The longest finite result has 13 characters, such as "-1.401298e-45", so 32 leaves ample room
  // for it and the terminating zero. A third of 11 comes out as "3.666667" and 4.5 as "4.5",
  // without trailing zeros.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
  return buffer;
}

const char* truth(bool value) { return value ? "True" : "False"; }

// Slots may be null where a screenshot had no image. Clearing the vector afterwards leaves no
// pointer to a destroyed texture and makes a second call do nothing.
void destroyAll(std::vector<std::shared_ptr<engine::Texture2D>>& textures) {
  for (auto& texture : textures) {
    if (texture) engine::Engine::current().destroy(*texture);
  }
  textures.clear();
}

// A screenshot's image or thumbnail as a texture in its slot; the bitmap is done with.
void addTexture(std::unique_ptr<Android::Graphics::Bitmap> bitmap, std::shared_ptr<engine::Texture2D>& slot) {
  // A missing bitmap leaves the slot null, which drawRow and destroyAll both skip.
  if (!bitmap) return;
  slot = content::bitmapToTexture(*bitmap);
  bitmap->Dispose();
}

}  // namespace

// --- rows ---

void KivoCommunityContent::disposeRow(WidgetKivoMod& row) {
  // The row must be dropped after this: m_instance stays non-null although its Java reference is
  // gone, so drawRow would still offer it to the actions. Both callers clear m_widgets right
  // afterwards.
  if (row.m_instance) row.m_instance->Dispose();
  destroyAll(row.m_screenshots);
  destroyAll(row.m_thumbnails);
}

std::vector<focus::ButtonIdentity> KivoCommunityContent::WidgetKivoMod::buttons() const {
  // This order is a contract, and it differs from the declaration order of the tokens. AddWidgets
  // links neighbours and columns by these indices, focusedButtonName pairs them with its captions,
  // and drawRow lays its entries out in the same sequence. A change here has to be made in those
  // places too.
  return {m_buttonPublish.identity(), m_buttonDelete.identity(), m_buttonDownload.identity(),
          m_buttonRate.identity(),    m_buttonEdit.identity(),   m_buttonFlag.identity()};
}

std::string KivoCommunityContent::WidgetKivoMod::text() const {
  std::string line;
  if (m_searchByInstalled) line += "[Installed]";
  if (m_searchByPublished) line += "[Published]";
  line += " [Category]=" + m_category;
  line += " [Description]=" + m_description;
  line += " [Filenames]=" + m_filenames;
  line += " [Title]=" + m_title;
  line += " [Tags]=" + m_tags;
  line += " [Metadata]=" + m_metaData;
  line += std::string(" [IsInstalled]=") + truth(m_isInstalled);
  line += " [RatingCount]=" + std::to_string(m_ratingCount);
  line += " [RatingAverage]=" + general(m_ratingAverage);
  // An absent user rating is written as "none", which keeps it apart from a rating of 0.
  line += " [UserRating]=" + (m_userRating ? general(*m_userRating) : std::string("none"));
  line += std::string(" [IsFlagged]=") + truth(m_isFlagged);
  return line;
}

// --- life cycle ---

void KivoCommunityContent::onCreate() {
  KivoSDK::registerContentInitializedListener(this);
  KivoSDK::registerContentDeleteListener(this);
  KivoSDK::registerContentDownloadListener(this);
  KivoSDK::registerContentInstalledSearchListener(this);
  KivoSDK::registerContentPublishedSearchListener(this);
  KivoSDK::registerContentPublishListener(this);
  KivoSDK::registerContentSaveListener(this);
  KivoSDK::registerContentUnpublishListener(this);
  KivoSDK::registerResumeListener(this);
  // A null texture still adds a null entry, so the indices match m_textureScreenshots: Create uses
  // entry 0 and Edit entry 1, and skipping a null would shift them.
  for (const auto& texture : m_textureScreenshots) {
    m_bitmapScreenshots.push_back(texture ? content::textureToBitmap(*texture) : nullptr);
  }
  ResetFocus();
}

// Mirrors the nine registrations in onCreate. The registrations are made with a raw pointer to
// this component, so a listener added there has to be removed here as well, before the component
// goes away.
void KivoCommunityContent::onDestroy() {
  KivoSDK::unregisterContentInitializedListener(this);
  KivoSDK::unregisterContentDeleteListener(this);
  KivoSDK::unregisterContentDownloadListener(this);
  KivoSDK::unregisterContentInstalledSearchListener(this);
  KivoSDK::unregisterContentPublishedSearchListener(this);
  KivoSDK::unregisterContentPublishListener(this);
  KivoSDK::unregisterContentSaveListener(this);
  KivoSDK::unregisterContentUnpublishListener(this);
  KivoSDK::unregisterResumeListener(this);
}

void KivoCommunityContent::onUpdate() {
  // The listener operations store an answer and the rows are made here, once per answer: resetting
  // the pointer stops the same list from being added again on the next update. If two answers of
  // one search arrive before an update, the later one replaces the earlier.
  if (m_pendingInstalledSearchResults) {
    AddWidgets(m_pendingInstalledSearchResults, true, false);
    m_pendingInstalledSearchResults = nullptr;
  }
  if (m_pendingPublishedSearchResults) {
    AddWidgets(m_pendingPublishedSearchResults, false, true);
    m_pendingPublishedSearchResults = nullptr;
  }
  // Runs after the rows are added, so a D-pad release in this update moves over the new focus map.
  UpdateFocus();
}

// --- listener operations ---

void KivoCommunityContent::setStatus(std::string status) {
  m_status = std::move(status);
  engine::Log::info(m_status);
}

void KivoCommunityContent::ContentInitializedOnInitialized() {
  setStatus(text(STATUS, {"ContentInitializedOnInitialized"}));
  auto service = KivoEnginePlugin::getKivoContent();
  if (!service) {
    engine::Log::error("KivoContent is null");
    return;
  }
  // Availability is read at this point and kept; KivoOnResume relies on it, so a resume that comes
  // before initialization changes the status but starts no search.
  m_isAvailable = service->isAvailable();
  service->Dispose();
  RunSearch();
}

void KivoCommunityContent::ContentInitializedOnDestroyed() { setStatus(text(STATUS, {"ContentInitializedOnDestroyed"})); }

void KivoCommunityContent::ContentDeleteOnDeleted(KivoMod*) {
  setStatus(text(STATUS, {"ContentDeleteOnDeleted"}));
  // The item passed in is not needed, since the whole list is fetched again. RunSearch overwrites
  // the status just set, so the event's name remains in the log while the screen goes on to
  // "Refreshing list...". The other success operations that search again behave the same way.
  RunSearch();
}

void KivoCommunityContent::ContentDeleteOnDeleteFailed(KivoMod*, int code, const std::string& reason) {
  setStatus(text(STATUS_ERROR, {"ContentDeleteOnDeleteFailed", std::to_string(code), reason}));
}

void KivoCommunityContent::ContentDownloadOnComplete(KivoMod*) {
  setStatus(text(STATUS, {"ContentDownloadOnComplete"}));
  RunSearch();
}

void KivoCommunityContent::ContentDownloadOnFailed(KivoMod*) { setStatus(text(STATUS, {"ContentDownloadOnFailed"})); }

void KivoCommunityContent::ContentDownloadOnProgress(KivoMod*, int progress) {
  setStatus(text(STATUS_PROGRESS, {"ContentDownloadOnProgress", std::to_string(progress)}));
}

void KivoCommunityContent::ContentInstalledSearchOnResults(const KivoSDK::KivoModList& kivoMods, int count) {
  setStatus(text(STATUS_COUNT, {"ContentInstalledSearchOnResults", std::to_string(count)}));
  if (kivoMods) {
    m_lblInstalled = text("Installed Results: count={0} list count={1}",
                          {std::to_string(kivoMods->size()), std::to_string(count)});
    // Keeps a share of the list until onUpdate makes the rows. A null list changes the label and
    // queues nothing.
    m_pendingInstalledSearchResults = kivoMods;
  } else {
    m_lblInstalled = text("Installed Results: null list count={0}", {std::to_string(count)});
  }
}

void KivoCommunityContent::ContentInstalledSearchOnError(int code, const std::string& reason) {
  setStatus(text(STATUS_ERROR, {"ContentInstalledSearchOnError", std::to_string(code), reason}));
}

void KivoCommunityContent::ContentPublishedSearchOnResults(const KivoSDK::KivoModList& kivoMods, int count) {
  setStatus(text(STATUS_COUNT, {"ContentPublishedSearchOnResults", std::to_string(count)}));
  if (kivoMods) {
    m_lblPublished = text("Published Results: count={0} list count={1}",
                          {std::to_string(kivoMods->size()), std::to_string(count)});
    m_pendingPublishedSearchResults = kivoMods;
  } else {
    m_lblPublished = text("Published Results: null list count={0}", {std::to_string(count)});
  }
}

void KivoCommunityContent::ContentPublishedSearchOnError(int code, const std::string& reason) {
  setStatus(text(STATUS_ERROR, {"ContentPublishedSearchOnError", std::to_string(code), reason}));
}

void KivoCommunityContent::ContentPublishOnSuccess(KivoMod*) {
  setStatus(text(STATUS, {"ContentPublishOnSuccess"}));
  RunSearch();
}

void KivoCommunityContent::ContentPublishOnError(KivoMod*, int code, const std::string& reason) {
  setStatus(text(STATUS_ERROR, {"ContentPublishOnError", std::to_string(code), reason}));
}

void KivoCommunityContent::ContentSaveOnSuccess(KivoMod*) {
  setStatus(text(STATUS, {"ContentSaveOnSuccess"}));
  RunSearch();
}

void KivoCommunityContent::ContentSaveOnError(KivoMod*, int code, const std::string& reason) {
  setStatus(text(STATUS_ERROR, {"ContentSaveOnError", std::to_string(code), reason}));
}

void KivoCommunityContent::ContentUnpublishOnSuccess(KivoMod*) {
  setStatus(text(STATUS, {"ContentUnpublishOnSuccess"}));
  RunSearch();
}

void KivoCommunityContent::ContentUnpublishOnError(KivoMod*, int code, const std::string& reason) {
  setStatus(text(STATUS_ERROR, {"ContentUnpublishOnError", std::to_string(code), reason}));
}

void KivoCommunityContent::KivoOnResume() {
  setStatus(text(STATUS, {"KivoOnResume"}));
  if (m_isAvailable) RunSearch();
}

// --- searches, rows and focus ---

void KivoCommunityContent::RunSearch() {
  // Assigned directly instead of through setStatus, so this text is shown but not logged.
  m_status = "Refreshing list...";
  // The old rows go before the service is asked, so the list stays empty if the service is null or
  // not initialized. The focus map must be reset along with them, because it still holds the
  // identities of their buttons.
  CleanWidgets();
  ResetFocus();
  auto service = KivoEnginePlugin::getKivoContent();
  if (!service) {
    engine::Log::error("KivoContent is null");
    return;
  }
  if (service->isInitialized()) {
    KivoEnginePlugin::getKivoContentInstalled();
    // The sort method applies to the published search; the installed search takes none. Both
    // answers come back through the search listeners, and AddWidgets accepts them in either order.
    KivoEnginePlugin::getKivoContentPublished(m_sortMethod);
  }
  service->Dispose();
}

void KivoCommunityContent::CleanWidgets() {
  // Java references and textures are released explicitly first; clearing the vector then destroys
  // the row objects.
  for (auto& row : m_widgets) disposeRow(*row);
  m_widgets.clear();
}

void KivoCommunityContent::ResetFocus() {
  // Builds the fixed column Rating, CreatedAt, UpdatedAt, Create, with the selection on Create.
  // Directions not named stay unset, so Create has no way down until AddWidgets links it to the
  // first row.
  m_focusManager.Mappings.clear();
  m_focusManager.Mappings[m_btnSearchByRating.identity()] = {.Down = m_btnSearchByCreatedAt.identity()};
  m_focusManager.Mappings[m_btnSearchByCreatedAt.identity()] = {.Up = m_btnSearchByRating.identity(),
                                                                 .Down = m_btnSearchByUpdatedAt.identity()};
  m_focusManager.Mappings[m_btnSearchByUpdatedAt.identity()] = {.Up = m_btnSearchByCreatedAt.identity(),
                                                                 .Down = m_btnCreate.identity()};
  m_focusManager.Mappings[m_btnCreate.identity()] = {.Up = m_btnSearchByUpdatedAt.identity()};
  m_focusManager.SetSelection(m_btnCreate.identity());
}

void KivoCommunityContent::UpdateFocus() {
  using KivoSDK::KivoInput;
  // Moves happen on release, so holding a direction does not repeat. Releases that fall in the
  // same update are applied one after another in this order.
  if (KivoInput::GetButtonUp(KivoController::BUTTON_DPAD_DOWN)) m_focusManager.FocusDown();
  if (KivoInput::GetButtonUp(KivoController::BUTTON_DPAD_LEFT)) m_focusManager.FocusLeft();
  if (KivoInput::GetButtonUp(KivoController::BUTTON_DPAD_RIGHT)) m_focusManager.FocusRight();
  if (KivoInput::GetButtonUp(KivoController::BUTTON_DPAD_UP)) m_focusManager.FocusUp();
}

// An answer's rows take the place of the rows of the same search's earlier
// answer: searches asked one after another (downloads that end together)
// answer one after another, and each item of a search is listed once. The
// installed rows come first.
void KivoCommunityContent::AddWidgets(const KivoSDK::KivoModList& mods, bool searchByInstalled,
                                      bool searchByPublished) {
  // Remembered now because ResetFocus below moves the selection to Create. It can be restored if
  // it is in the current map and its row is not among those replaced.
  const focus::ButtonIdentity selected = m_focusManager.SelectedButton;
  bool selectionStays = m_focusManager.Mappings.contains(selected);
  std::vector<std::unique_ptr<WidgetKivoMod>> kept;
  for (auto& row : m_widgets) {
    // Rows of the other search are moved aside and survive with their textures and button
    // identities. With 2 installed and 3 published rows, a new installed answer of 1 item keeps
    // the 3 published rows and ends with 4 in total.
    if (row->m_searchByInstalled != searchByInstalled || row->m_searchByPublished != searchByPublished) {
      kept.push_back(std::move(row));
      continue;
    }
    const auto buttons = row->buttons();
    // The replacement row gets new button tokens even for the same item, so a selection on the old
    // row cannot be carried over.
    if (std::find(buttons.begin(), buttons.end(), selected) != buttons.end()) selectionStays = false;
    disposeRow(*row);
  }
  // The kept rows have been moved out, leaving null entries; clearing removes those and the rows
  // disposed above.
  m_widgets.clear();
  // For a published answer the kept installed rows go back before the new ones are appended. For
  // an installed answer the kept rows are appended after the loop, so installed rows lead in both
  // cases.
  if (!searchByInstalled) m_widgets = std::move(kept);
  std::string builder;
  for (const auto& mod : *mods) {
    if (!mod) continue;
    auto row = std::make_unique<WidgetKivoMod>();
    // The row shares the item with the answer's list, and the item must stay undisposed while the
    // row is shown because the button actions work on it.
    row->m_instance = mod;
    row->m_category = mod->getCategory().value_or("");
    row->m_description = mod->getDescription().value_or("");
    row->m_isDownloading = mod->isDownloading();
    row->m_isFlagged = mod->isFlagged();
    row->m_isInstalled = mod->isInstalled();
    row->m_isPublished = mod->isPublished();
    row->m_metaData = mod->getMetaData().value_or("");
    row->m_ratingCount = mod->getRatingCount();
    row->m_ratingAverage = mod->getRatingAverage();
    row->m_title = mod->getTitle().value_or("");
    row->m_userRating = mod->getUserRating();
    row->m_searchByInstalled = searchByInstalled;
    row->m_searchByPublished = searchByPublished;

    // A file that cannot be opened shows its name only; an empty one (a
    // single read answering -1) shows nothing after its "***".
    builder.clear();
    for (const std::string& name : mod->getFilenames().value_or(std::vector<std::string>{})) {
      builder += name + ",";
      auto stream = mod->openFile(name);
      if (!stream) continue;
      std::vector<uint8_t> buffer(FILE_READ_BUFFER);
      const int count = stream->read(buffer);
      stream->close();
      builder += "***";
      // Appends just the bytes that were read; the rest of the buffer is zeros. A file "level.dat"
      // whose read answers 11 with "Hello World" is shown as "level.dat,***Hello World".
      if (count > 0) builder.append(buffer.begin(), buffer.begin() + count);
      stream->Dispose();
    }
    row->m_filenames = builder;

    if (auto screenshots = mod->getScreenshots()) {
      // Both vectors get their full size first, so an image and its thumbnail share an index and a
      // null screenshot leaves an empty slot in each.
      row->m_screenshots.resize(screenshots->size());
      row->m_thumbnails.resize(screenshots->size());
      for (size_t i = 0; i < screenshots->size(); ++i) {
        auto& screenshot = (*screenshots)[i];
        if (!screenshot) continue;
        addTexture(screenshot->getImage(), row->m_screenshots[i]);
        addTexture(screenshot->getThumbnail(), row->m_thumbnails[i]);
        // Released once both bitmaps have been fetched, since getImage and getThumbnail are called
        // on this object.
        screenshot->Dispose();
      }
    }

    builder.clear();
    for (const std::string& tag : mod->getTags().value_or(std::vector<std::string>{})) builder += tag + ",";
    row->m_tags = builder;
    m_widgets.push_back(std::move(row));
  }
  if (searchByInstalled) std::move(kept.begin(), kept.end(), std::back_inserter(m_widgets));

  // The focus map over the rows as they are now; the focus stays unless its row went.
  ResetFocus();
  const WidgetKivoMod* above = nullptr;
  for (const auto& row : m_widgets) {
    const auto buttons = row->buttons();
    const auto aboveButtons = above ? above->buttons() : std::vector<focus::ButtonIdentity>{};
    for (size_t i = 0; i < buttons.size(); ++i) {
      // Columns are linked by index. With two rows, Rate in the first (index 3) gets Create above,
      // Download to the left and Edit to the right; Publish has no left neighbour and Flag no
      // right one.
      m_focusManager.Mappings[buttons[i]] = {
          .Up = above ? aboveButtons[i] : m_btnCreate.identity(),
          .Left = i > 0 ? buttons[i - 1] : nullptr,
          .Right = i + 1 < buttons.size() ? buttons[i + 1] : nullptr,
      };
      // Down can be filled in only when the next row is known, so it is patched into the previous
      // row's entry, which was written one pass earlier. The last row keeps no way down.
      if (above) m_focusManager.Mappings[aboveButtons[i]].Down = buttons[i];
    }
    // All six buttons of the first row lead up to Create, but Create leads down to the first one,
    // Publish.
    if (!above) m_focusManager.Mappings[m_btnCreate.identity()].Down = buttons[0];
    above = row.get();
  }
  // ResetFocus left the selection on Create; this puts it back on a button that is still in the
  // rebuilt map.
  if (selectionStays) m_focusManager.SetSelection(selected);
}

// --- actions ---

void KivoCommunityContent::Create() {
  auto service = KivoEnginePlugin::getKivoContent();
  if (!service) {
    engine::Log::error("KivoContent is null");
    return;
  }
  if (!service->isInitialized()) {
    engine::Log::error("KivoContent is not initialized");
    service->Dispose();
    return;
  }
  auto mod = service->create();
  auto editor = mod ? mod->edit() : nullptr;
  // Either object may be missing. An item without an editor is disposed here, because nothing else
  // holds it yet.
  if (!mod || !editor) {
    if (mod) mod->Dispose();
    service->Dispose();
    return;
  }
  editor->setTitle("Custom Level");
  editor->setCategory("level");
  editor->setDescription("This is my custom level");
  if (auto stream = editor->newFile("level.dat")) {
    const std::string data = "Hello World";
    // Copies the 11 characters as bytes, without a terminating zero.
    stream->write({data.begin(), data.end()});
    stream->close();
    stream->Dispose();
  }
  if (!m_bitmapScreenshots.empty()) editor->addScreenshot(m_bitmapScreenshots[0].get());
  editor->addTag("space");
  editor->addTag("king of the hill");
  editor->setMetadata("difficulty=4;theme=space;mode=koth");
  // The save comes before the editor and the item are disposed, as it works on both. Its outcome
  // arrives through ContentSaveOnSuccess, which refreshes the list, or ContentSaveOnError.
  KivoEnginePlugin::saveKivoMod(*mod, *editor);
  editor->Dispose();
  mod->Dispose();
  service->Dispose();
}

void KivoCommunityContent::Edit(KivoMod& mod) {
  // The item belongs to its row, so unlike Create this disposes the editor and leaves the item
  // alone.
  auto editor = mod.edit();
  if (!editor) return;
  editor->setTitle("edit title");
  editor->setCategory("edit category");
  editor->setDescription("edit description");
  // The new content goes under the same file name, so the old file is deleted before newFile asks
  // for that name.
  editor->deleteFile("level.dat");
  if (auto stream = editor->newFile("level.dat")) {
    const std::string data = "edit file";
    stream->write({data.begin(), data.end()});
    stream->close();
    stream->Dispose();
  }
  if (auto screenshots = mod.getScreenshots()) {
    for (auto& screenshot : *screenshots) {
      editor->removeScreenshot(screenshot.get());
      if (screenshot) screenshot->Dispose();
    }
  }
  // Entry 1 exists only with two or more textures configured. With fewer, the edit continues and
  // is saved with the old screenshots removed and no replacement.
  if (m_bitmapScreenshots.size() >= 2) {
    engine::Log::info("Adding screenshot");
    editor->addScreenshot(m_bitmapScreenshots[1].get());
  } else {
    engine::Log::error("Missing screenshot");
  }
  for (const std::string& tag : mod.getTags().value_or(std::vector<std::string>{})) editor->removeTag(tag);
  editor->addTag("edit tag");
  editor->setMetadata("edit meta data");
  KivoEnginePlugin::saveKivoMod(mod, *editor);
  editor->Dispose();
}

// Publish, Unpublish, Delete and Download only start an operation; the status and the list change
// when the matching listener operation is called.
void KivoCommunityContent::Publish(KivoMod& mod) { KivoEnginePlugin::contentPublish(mod); }
void KivoCommunityContent::Unpublish(KivoMod& mod) { KivoEnginePlugin::contentUnpublish(mod); }
void KivoCommunityContent::Delete(KivoMod& mod) { KivoEnginePlugin::contentDelete(mod); }
void KivoCommunityContent::Download(KivoMod& mod) { KivoEnginePlugin::contentDownload(mod); }
// Rate and Flag go to the item itself, and no listener operation here reports on them. The row's
// copied rating and flag therefore keep their old values until a later search rebuilds the row.
void KivoCommunityContent::Rate(KivoMod& mod) { mod.rate(); }
void KivoCommunityContent::Flag(KivoMod& mod) { mod.flag(); }

// --- the screen ---

bool KivoCommunityContent::activated(engine::Gui& gui, focus::ButtonIdentity identity, const std::string& caption,
                                     Gate gate) {
  // Activation takes two steps. While P reads as released, the focused button sets m_buttonClicked
  // and answers false; on a later pass, when P no longer reads as released, the latch is consumed
  // and the answer is true once. The latch is shared by all the buttons.
  const bool focused = m_focusManager.SelectedButton == identity;
  const bool clicked = focus::drawButton(gui, caption, focused, m_backgroundAtStart, {engine::height(BUTTON_HEIGHT)});
  if (!clicked && !focused) return false;
  // Being focused is enough to get past the line above even when the GUI is disabled, so the gate
  // must be checked here. Returning before the latch is touched means a release of P on a disabled
  // button is not remembered.
  if (gate == Gate::WhenEnabled && !gui.enabled) return false;
  if (KivoSDK::KivoInput::GetButtonUp(KivoController::BUTTON_P)) {
    m_buttonClicked = true;
    return false;
  }
  if (!m_buttonClicked) return false;
  m_buttonClicked = false;
  return true;
}

void KivoCommunityContent::onGui() {
  engine::Gui& gui = engine::Gui::current();
  // Taken before anything is drawn, because activated hands it to drawButton as the colour to go
  // back to after a tinted button.
  m_backgroundAtStart = gui.backgroundColor;
  const glm::vec2 screen = gui.screenSize();
  auto beginRow = [&] {
    gui.beginHorizontal({engine::width(screen.x)});
    gui.flexibleSpace();
  };
  auto endRow = [&] {
    gui.flexibleSpace();
    gui.endHorizontal();
  };
  auto labelRow = [&](const std::string& label) {
    beginRow();
    gui.label(label);
    endRow();
  };
  auto searchRow = [&](const focus::ButtonToken& button, const char* caption, SortMethod method) {
    beginRow();
    if (activated(gui, button.identity(), caption, Gate::Always)) {
      m_sortMethod = method;
      // This empties m_widgets during drawing. The search rows are drawn before the loop over the
      // items, so that loop then simply finds no rows.
      RunSearch();
    }
    endRow();
  };

  gui.beginVertical({engine::height(screen.y)});
  gui.flexibleSpace();
  labelRow("Engine Community Content Example");
  labelRow(m_isAvailable ? "Community Content is available" : "Community Content is not available");
  labelRow(m_status);
  searchRow(m_btnSearchByRating, "Search by rating", SortMethod::Rating);
  searchRow(m_btnSearchByCreatedAt, "Search by created at", SortMethod::CreatedAt);
  searchRow(m_btnSearchByUpdatedAt, "Search by updated at", SortMethod::UpdatedAt);
  beginRow();
  // Counts the rows of both searches, so an item that is both installed and published counts
  // twice. Create is enabled with 6 rows and disabled with 7.
  gui.enabled = m_widgets.size() < MAX_ROWS_FOR_CREATE;
  if (activated(gui, m_btnCreate.identity(), "Create CC Item", Gate::WhenEnabled)) Create();
  gui.enabled = true;
  endRow();
  labelRow(m_lblInstalled);
  // Row actions answer later by message, so the list stays as it is during the walk.
  for (auto& row : m_widgets) drawRow(gui, *row);
  labelRow(m_lblPublished);
  gui.flexibleSpace();
  gui.endVertical();
}

void KivoCommunityContent::drawRow(engine::Gui& gui, WidgetKivoMod& row) {
  gui.beginHorizontal({engine::width(gui.screenSize().x)});
  gui.space(ROW_MARGIN);
  // The button is held by reference, so an entry must not outlive its row; the table is rebuilt on
  // each draw. The conditions come from the row's copies: a published-search row with
  // m_isPublished set and no download running enables Unpublish, Download, Rate and Flag, but not
  // Delete or Edit.
  struct Entry {
    const focus::ButtonToken& button;
    std::string caption;
    bool enabled;
    Gate gate;
    void (KivoCommunityContent::*action)(KivoMod&);
  };
  const Entry entries[] = {
      {row.m_buttonPublish, row.m_isPublished ? "Unpublish" : "Publish", true, Gate::Always,
       row.m_isPublished ? &KivoCommunityContent::Unpublish : &KivoCommunityContent::Publish},
      {row.m_buttonDelete, "Delete", row.m_searchByInstalled, Gate::WhenEnabled, &KivoCommunityContent::Delete},
      {row.m_buttonDownload, "Download", row.m_searchByPublished && !row.m_isDownloading, Gate::WhenEnabled,
       &KivoCommunityContent::Download},
      {row.m_buttonRate, "Rate", row.m_isPublished, Gate::WhenEnabled, &KivoCommunityContent::Rate},
      {row.m_buttonEdit, "Edit", row.m_searchByInstalled, Gate::WhenEnabled, &KivoCommunityContent::Edit},
      {row.m_buttonFlag, "Flag", row.m_isPublished, Gate::WhenEnabled, &KivoCommunityContent::Flag},
  };
  for (const Entry& entry : entries) {
    // Has to be set before activated, which reads it for the gate, and is restored at once so that
    // the next controls and the action do not run with a disabled GUI.
    gui.enabled = entry.enabled;
    const bool due = activated(gui, entry.button.identity(), entry.caption, entry.gate);
    gui.enabled = true;
    if (due && row.m_instance) (this->*entry.action)(*row.m_instance);
  }
  gui.label(row.text());
  gui.label(" [Screenshots]=");
  for (const auto& texture : row.m_screenshots) {
    if (texture) gui.image(texture, {engine::width(IMAGE_SIZE), engine::height(IMAGE_SIZE)});
  }
  gui.label(" [Thumbnail]=");
  for (const auto& texture : row.m_thumbnails) {
    if (texture) gui.image(texture, {engine::width(IMAGE_SIZE), engine::height(IMAGE_SIZE)});
  }
  gui.flexibleSpace();
  gui.space(ROW_MARGIN);
  gui.endHorizontal();
}

// --- state ---

std::string KivoCommunityContent::focusedButtonName() const {
  const focus::ButtonIdentity selected = m_focusManager.SelectedButton;
  if (selected == m_btnSearchByRating.identity()) return "Search by rating";
  if (selected == m_btnSearchByCreatedAt.identity()) return "Search by created at";
  if (selected == m_btnSearchByUpdatedAt.identity()) return "Search by updated at";
  if (selected == m_btnCreate.identity()) return "Create CC Item";
  // Same order as buttons(). The first caption is fixed, so a row drawn with "Unpublish" is still
  // reported as "Publish".
  static const char* const captions[] = {"Publish", "Delete", "Download", "Rate", "Edit", "Flag"};
  for (size_t row = 0; row < m_widgets.size(); ++row) {
    const auto buttons = m_widgets[row]->buttons();
    for (size_t i = 0; i < buttons.size(); ++i) {
      // Rows are numbered from 0 across the whole list, installed ones first: with two installed
      // rows, Rate on the first published row gives "row 2 Rate".
      if (buttons[i] == selected) return "row " + std::to_string(row) + " " + captions[i];
    }
  }
  return "none";
}

void KivoCommunityContent::publishState(engine::StateWriter& writer) const {
  Component::publishState(writer);
  using engine::FieldAccess;
  writer.field("m_status", m_status, FieldAccess::ReadOnly);
  writer.field("m_isAvailable", m_isAvailable, FieldAccess::ReadOnly);
  writer.field("m_lblInstalled", m_lblInstalled, FieldAccess::ReadOnly);
  writer.field("m_lblPublished", m_lblPublished, FieldAccess::ReadOnly);
  writer.field("m_sortMethod", m_sortMethod, FieldAccess::ReadOnly);
  writer.field("focus", focusedButtonName(), FieldAccess::ReadOnly);
  // The count tells a reader how many of the numbered fields follow: 2 rows give "row0" and
  // "row1".
  writer.field("rows", static_cast<int>(m_widgets.size()), FieldAccess::ReadOnly);
  for (size_t i = 0; i < m_widgets.size(); ++i) {
    writer.field("row" + std::to_string(i), m_widgets[i]->text(), FieldAccess::ReadOnly);
  }
}

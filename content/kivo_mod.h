// One community content item and its editor. Every value is read from Java
// at each call; the wrappers keep nothing but identifiers. Both own a global
// reference that their owner disposes.
#pragma once

#include <jni.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/java/java_class.h"
#include "platform/java/java_reference.h"

namespace Android::Graphics {
class Bitmap;
}
namespace Java::IO {
class InputStream;
class OutputStream;
}  // namespace Java::IO

namespace tv::kivo::console::api::content {

class KivoModScreenshot;

class KivoMod {
 public:
  // Changes to one item; they take effect when the item is saved with it.
  class Editor {
   public:
    // Adopts a global reference made by the producer.
    explicit Editor(jobject instance) : _instance(instance) {}

    void setTitle(const std::string& title);
    void setCategory(const std::string& category);
    void setDescription(const std::string& description);
    void setMetadata(const std::string& metadata);
    void addTag(const std::string& tag);
    void removeTag(const std::string& tag);
    void deleteFile(const std::string& filename);
    // The bytes written to the new stream become the file's content.
    std::unique_ptr<Java::IO::OutputStream> newFile(const std::string& filename);
    void addScreenshot(const Android::Graphics::Bitmap* bitmap);
    void removeScreenshot(const KivoModScreenshot* screenshot);

    jobject GetInstance() const { return _instance.get(); }
    void Dispose() { _instance.dispose(); }

    static jni_bridge::JavaClass _jcEditor;
    static inline jni_bridge::MethodId _jmAddScreenshot{"_jmAddScreenshot"};
    static inline jni_bridge::MethodId _jmRemoveScreenshot{"_jmRemoveScreenshot"};
    static inline jni_bridge::MethodId _jmAddTag{"_jmAddTag"};
    static inline jni_bridge::MethodId _jmDeleteFile{"_jmDeleteFile"};
    static inline jni_bridge::MethodId _jmNewFile{"_jmNewFile"};
    static inline jni_bridge::MethodId _jmRemoveTag{"_jmRemoveTag"};
    static inline jni_bridge::MethodId _jmSetCategory{"_jmSetCategory"};
    static inline jni_bridge::MethodId _jmSetDescription{"_jmSetDescription"};
    static inline jni_bridge::MethodId _jmSetMetadata{"_jmSetMetadata"};
    static inline jni_bridge::MethodId _jmSetTitle{"_jmSetTitle"};

   private:
    static void JNIFind();
    void runWithText(const jni_bridge::MethodId& method, const std::string& text);
    jni_bridge::GlobalReference _instance;
  };

  // Adopts a global reference made by the producer.
  explicit KivoMod(jobject instance) : _instance(instance) {}

  std::optional<std::string> getCategory();
  std::optional<std::string> getDescription();
  // Empty when the item cannot answer; nothing when the conversion failed.
  std::optional<std::vector<std::string>> getFilenames();
  std::optional<std::string> getMetaData();
  std::optional<std::vector<std::unique_ptr<KivoModScreenshot>>> getScreenshots();
  std::optional<std::vector<std::string>> getTags();
  std::optional<std::string> getTitle();
  std::unique_ptr<Editor> edit();
  bool isPublished();
  bool isInstalled();
  bool isDownloading();
  bool isFlagged();
  void flag();
  void rate();
  int getRatingCount();
  float getRatingAverage();
  // Absent when the user has not rated the item; a present 0 when the item cannot answer.
  std::optional<float> getUserRating();
  std::unique_ptr<Java::IO::InputStream> openFile(const std::string& filename);

  jobject GetInstance() const { return _instance.get(); }
  void Dispose() { _instance.dispose(); }

  static jni_bridge::JavaClass _jcKivoMod;
  static inline jni_bridge::MethodId _jmGetCategory{"_jmGetCategory"};
  static inline jni_bridge::MethodId _jmGetDescription{"_jmGetDescription"};
  static inline jni_bridge::MethodId _jmGetFilenames{"_jmGetFilenames"};
  static inline jni_bridge::MethodId _jmGetMetaData{"_jmGetMetaData"};
  static inline jni_bridge::MethodId _jmGetScreenshots{"_jmGetScreenshots"};
  static inline jni_bridge::MethodId _jmGetTags{"_jmGetTags"};
  static inline jni_bridge::MethodId _jmGetTitle{"_jmGetTitle"};
  static inline jni_bridge::MethodId _jmEdit{"_jmEdit"};
  static inline jni_bridge::MethodId _jmIsPublished{"_jmIsPublished"};
  static inline jni_bridge::MethodId _jmIsInstalled{"_jmIsInstalled"};
  static inline jni_bridge::MethodId _jmIsDownloading{"_jmIsDownloading"};
  static inline jni_bridge::MethodId _jmFlag{"_jmFlag"};
  static inline jni_bridge::MethodId _jmOpenFile{"_jmOpenFile"};
  static inline jni_bridge::MethodId _jmRate{"_jmRate"};
  static inline jni_bridge::MethodId _jmGetRatingCount{"_jmGetRatingCount"};
  static inline jni_bridge::MethodId _jmGetRatingAverage{"_jmGetRatingAverage"};
  static inline jni_bridge::MethodId _jmGetUserRating{"_jmGetUserRating"};
  static inline jni_bridge::MethodId _jmIsFlagged{"_jmIsFlagged"};

 private:
  static void JNIFind();
  std::optional<std::string> text(const jni_bridge::MethodId& method, const char* nullText);
  // The Java list a method answers, or zero (a null answer logs nullText).
  jni_bridge::LocalReference list(const jni_bridge::MethodId& method, const char* nullText);
  bool flagOf(const jni_bridge::MethodId& method);
  jni_bridge::GlobalReference _instance;
};

}  // namespace tv::kivo::console::api::content

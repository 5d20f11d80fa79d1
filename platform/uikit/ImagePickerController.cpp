/*
 * Shows a navigation stack whose first screen lists picture sources and reports the user's choice
 * to a delegate. The list puts an optional live camera row and an optional injected shot before
 * the image files, so row numbers are shifted by the leading rows before they index the files.
 * Choosing a file or the shot calls pickImage on the owner directly, while the camera row pushes a
 * screen that does so once a frame is taken. Both screens hold a plain pointer to the picker,
 * which must outlive them. Closing the picker is left to the delegate.
 */
#include "platform/uikit/ImagePickerController.h"

#include <algorithm>
#include <filesystem>

#include "platform/foundation/Paths.h"
#include "platform/foundation/Settings.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/TableView.h"
#include "platform/uikit/detail/Painting.h"

#if POS_HAVE_CAMERA
#include "platform/uikit/detail/Camera.h"
#include "platform/uikit/detail/Plugins.h"
#endif

namespace ui {

namespace {
// One shot for the whole process, shared by all pickers and created on first use.
ImagePtr& injected() {
    static ImagePtr image;
    return image;
}

#if POS_HAVE_CAMERA
// The camera plug-in, loaded when first asked for.
const detail::CameraPlugin* cameraPlugin() {
    // The initialiser runs once, so a plug-in that fails to load is remembered as nullptr and not
    // tried again.
    static const detail::CameraPlugin* plugin = [] {
        auto entry = reinterpret_cast<detail::CameraPluginEntry>(
            detail::pluginEntry("libtolvane-camera.so", detail::kCameraPluginEntryName));
        return entry ? entry() : nullptr;
    }();
    return plugin;
}

// The machine's camera: its frames shown live, the latest one taken by the Camera item.
class CameraScreen : public ViewController {
  public:
    explicit CameraScreen(ImagePickerController* owner) : owner_(owner) {}
    // The feed must stop first: its callback uses finder_ and latest_, and latest_, declared after
    // feed_, would otherwise be destroyed while the feed still existed.
    ~CameraScreen() override { feed_.reset(); }
    void viewDidLoad() override {
        setTitle("拍照");
        view()->setBackgroundColor(Color::blackColor());
        finder_ = std::make_shared<ImageView>(view()->bounds());
        finder_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
        finder_->setContentMode(ContentMode::ScaleAspectFit);
        view()->addSubview(finder_);
        navigationItem().setRightBarButtonItem(std::make_shared<BarButtonItem>(
            BarButtonSystemItem::Camera, [this](BarButtonItem*) { take(); }));
        // Without a plug-in the screen stays black and the Camera item does nothing, as no frame
        // ever arrives.
        if (const detail::CameraPlugin* plugin = cameraPlugin())
            feed_.reset(plugin->open([this](const QImage& frame) { show(frame); }));
    }

  private:
    void show(const QImage& frame) {
        if (frame.isNull()) return;
        // Each frame becomes a new Image that replaces the last one, so an image already handed to
        // the delegate is not swapped under it.
        auto impl = std::make_unique<Image::Impl>();
        impl->image = frame.convertToFormat(QImage::Format_ARGB32);
        latest_ = std::make_shared<Image>(std::move(impl));
        finder_->setImage(latest_);
    }
    void take() {
        // Ignored until the first frame has come in.
        if (latest_) owner_->pickImage(latest_);
    }
    ImagePickerController* owner_;
    std::shared_ptr<ImageView> finder_;
    std::unique_ptr<detail::CameraFeed> feed_;
    ImagePtr latest_;
};
#endif

// The list of choices: the camera's shot first, then the folder's files.
class PickerList : public ViewController, TableViewDataSource, TableViewDelegate {
  public:
    explicit PickerList(ImagePickerController* owner) : owner_(owner) {}
    void viewDidLoad() override {
        setTitle("照片");
        navigationItem().setRightBarButtonItem(std::make_shared<BarButtonItem>(
            BarButtonSystemItem::Cancel, [this](BarButtonItem*) { owner_->cancel(); }));
        // Read once, so that the rows shown and the row tapped refer to the same list even if the
        // folder changes meanwhile.
        files_ = owner_->imageFiles();
        auto table = std::make_shared<TableView>(view()->bounds());
        table->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
        table->setRowHeight(60);
        table->setDataSource(this);
        table->setDelegate(this);
        view()->addSubview(table);
    }

  private:
    // Leading rows: the live camera (source Camera, a camera present), then the injected shot.
    bool hasCamera() const {
        // Asked anew each time instead of stored, because the picker creates this list in its
        // constructor, before a caller can set the source type.
        return owner_->sourceType() == ImagePickerControllerSourceType::Camera &&
               ImagePickerController::hasCamera();
    }
    bool hasShot() const { return static_cast<bool>(ImagePickerController::injectedImage()); }
    // From 0 to 2: the number of rows ahead of the first file, and so the shift between a row and
    // its place in files_.
    long leading() const { return (hasCamera() ? 1 : 0) + (hasShot() ? 1 : 0); }
    long tableViewNumberOfRowsInSection(TableView*, long) override {
        return long(files_.size()) + leading();
    }
    TableViewCellPtr tableViewCellForRowAtIndexPath(TableView* t, IndexPath p) override {
        // A reused cell still holds its former row's content, so every branch below sets both the
        // text and the image, even when the image is nullptr.
        auto cell = t->dequeueReusableCellWithIdentifier("photo");
        if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "photo");
        if (hasCamera() && p.row == 0) {
            cell->textLabel()->setText("相机");
            cell->imageView()->setImage(nullptr);
            return cell;
        }
        // With camera and shot both present, row 1 gives -1, the shot, and row 2 gives 0, the
        // first file. With neither, the row is the file index.
        long i = p.row - leading();
        if (i < 0) {
            cell->textLabel()->setText("拍照");
            cell->imageView()->setImage(
                ImagePickerController::injectedImage()->scaledToSize({44, 44}));
        } else {
            std::filesystem::path f(files_[std::size_t(i)]);
            cell->textLabel()->setText(f.filename().string());
            ImagePtr img = Image::imageWithContentsOfFile(f.string());
            // A file that cannot be decoded keeps its row and name but shows no thumbnail.
            cell->imageView()->setImage(img ? img->scaledToSize({44, 44}) : nullptr);
        }
        return cell;
    }
    void tableViewDidSelectRowAtIndexPath(TableView*, IndexPath p) override {
#if POS_HAVE_CAMERA
        // Has to return before the shift below, where row 0 would also come out negative and be
        // taken for the injected shot.
        if (hasCamera() && p.row == 0) {
            if (auto* nav = navigationController())
                nav->pushViewController(std::make_shared<CameraScreen>(owner_), true);
            return;
        }
#endif
        // The same shift as when building cells; change both together or a tap will pick another
        // picture than the one shown.
        long i = p.row - leading();
        ImagePtr img = i < 0 ? ImagePickerController::injectedImage()
                             : Image::imageWithContentsOfFile(files_[std::size_t(i)]);
        // Tapping an unreadable file does nothing and leaves the list open.
        if (img) owner_->pickImage(img);
    }
    ImagePickerController* owner_;
    std::vector<std::string> files_;
};
}  // namespace

// Passing nullptr removes the shot, and with it its row.
void ImagePickerController::setInjectedImage(ImagePtr image) { injected() = std::move(image); }

bool ImagePickerController::hasCamera() {
#if POS_HAVE_CAMERA
    // The first call loads the plug-in; builds without camera support always answer false.
    const detail::CameraPlugin* plugin = cameraPlugin();
    return plugin && plugin->hasCamera();
#else
    return false;
#endif
}
ImagePtr ImagePickerController::injectedImage() { return injected(); }

ImagePickerController::ImagePickerController() {
    // The picker keeps the list through its view controllers and the list points back with a plain
    // pointer, which avoids an ownership cycle.
    auto list = std::make_shared<PickerList>(this);
    setViewControllers({list});
}

std::vector<std::string> ImagePickerController::imageFiles() const {
    std::string dir = ns::Settings::shared().string("cameraImageDir");
    if (dir.empty()) dir = ns::documentsDirectory();
    std::vector<std::string> out;
    std::error_code ec;
    // With ec given, a folder that is missing or cannot be opened yields no entries instead of
    // throwing, so the result is an empty list.
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        std::string ext = e.path().extension().string();
        // Lower-cased so that "A.JPG" is offered too. The lambda takes unsigned char because
        // tolower is undefined for negative values, which bytes of non-ASCII names can be.
        std::transform(ext.begin(), ext.end(), ext.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        if (e.is_regular_file(ec) && (ext == ".png" || ext == ".jpg" || ext == ".jpeg"))
            out.push_back(e.path().string());
    }
    // Directory order is unspecified. This compares bytes, so "B.png" comes before "a.png".
    std::sort(out.begin(), out.end());
    return out;
}

void ImagePickerController::pickImage(const ImagePtr& image) {
    // Holds a reference during the callback, so the picker survives until the end of this call
    // even if the delegate drops its last owner. It is empty when no shared_ptr owns the picker.
    auto keep = weak_from_this().lock();
    ImagePickerInfo info;
    info.originalImage = image;
    // There is no editing step: with editing allowed, the edited image is simply the original
    // again.
    if (allowsEditing_) info.editedImage = image;
    if (delegate_) delegate_->imagePickerController(this, info);
}

void ImagePickerController::cancel() {
    // Same protection as in pickImage, since a delegate is likely to let go of the picker on
    // cancel.
    auto keep = weak_from_this().lock();
    if (delegate_) delegate_->imagePickerControllerDidCancel(this);
}

}  // namespace ui

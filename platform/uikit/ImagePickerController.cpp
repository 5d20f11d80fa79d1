#include "platform/uikit/ImagePickerController.h"

#include <algorithm>
#include <filesystem>

#include "platform/foundation/Paths.h"
#include "platform/foundation/Settings.h"
#include "platform/uikit/TableView.h"

namespace ui {

namespace {
ImagePtr& injected() {
    static ImagePtr image;
    return image;
}

// The list of choices: the camera's shot first, then the folder's files.
class PickerList : public ViewController, TableViewDataSource, TableViewDelegate {
  public:
    explicit PickerList(ImagePickerController* owner) : owner_(owner) {}
    void viewDidLoad() override {
        setTitle("照片");
        navigationItem().setRightBarButtonItem(std::make_shared<BarButtonItem>(
            BarButtonSystemItem::Cancel, [this](BarButtonItem*) { owner_->cancel(); }));
        files_ = owner_->imageFiles();
        auto table = std::make_shared<TableView>(view()->bounds());
        table->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
        table->setRowHeight(60);
        table->setDataSource(this);
        table->setDelegate(this);
        view()->addSubview(table);
    }

  private:
    bool hasShot() const { return static_cast<bool>(ImagePickerController::injectedImage()); }
    long tableViewNumberOfRowsInSection(TableView*, long) override {
        return long(files_.size()) + (hasShot() ? 1 : 0);
    }
    TableViewCellPtr tableViewCellForRowAtIndexPath(TableView* t, IndexPath p) override {
        auto cell = t->dequeueReusableCellWithIdentifier("photo");
        if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "photo");
        long i = p.row - (hasShot() ? 1 : 0);
        if (i < 0) {
            cell->textLabel()->setText("拍照");
            cell->imageView()->setImage(
                ImagePickerController::injectedImage()->scaledToSize({44, 44}));
        } else {
            std::filesystem::path f(files_[std::size_t(i)]);
            cell->textLabel()->setText(f.filename().string());
            ImagePtr img = Image::imageWithContentsOfFile(f.string());
            cell->imageView()->setImage(img ? img->scaledToSize({44, 44}) : nullptr);
        }
        return cell;
    }
    void tableViewDidSelectRowAtIndexPath(TableView*, IndexPath p) override {
        long i = p.row - (hasShot() ? 1 : 0);
        ImagePtr img = i < 0 ? ImagePickerController::injectedImage()
                             : Image::imageWithContentsOfFile(files_[std::size_t(i)]);
        if (img) owner_->pickImage(img);
    }
    ImagePickerController* owner_;
    std::vector<std::string> files_;
};
}  // namespace

void ImagePickerController::setInjectedImage(ImagePtr image) { injected() = std::move(image); }
ImagePtr ImagePickerController::injectedImage() { return injected(); }

ImagePickerController::ImagePickerController() {
    auto list = std::make_shared<PickerList>(this);
    setViewControllers({list});
}

std::vector<std::string> ImagePickerController::imageFiles() const {
    std::string dir = ns::Settings::shared().string("cameraImageDir");
    if (dir.empty()) dir = ns::documentsDirectory();
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        std::string ext = e.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        if (e.is_regular_file(ec) && (ext == ".png" || ext == ".jpg" || ext == ".jpeg"))
            out.push_back(e.path().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

void ImagePickerController::pickImage(const ImagePtr& image) {
    auto keep = weak_from_this().lock();
    ImagePickerInfo info;
    info.originalImage = image;
    if (allowsEditing_) info.editedImage = image;
    if (delegate_) delegate_->imagePickerController(this, info);
}

void ImagePickerController::cancel() {
    auto keep = weak_from_this().lock();
    if (delegate_) delegate_->imagePickerControllerDidCancel(this);
}

}  // namespace ui

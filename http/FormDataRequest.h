/*
 * Keeps the form as two ordered lists of records until the body is built, so fields and parts can
 * still be added or replaced up to then. The add methods allow several records under one key,
 * while the set methods leave just the new one. buildPostBody chooses the builder from
 * postFormat_, and a form with file parts ends up as multipart whatever that says. Changes made
 * after the body is built do not reach it.
 */
#pragma once
// A request with an HTML-form body: text values sent URL-encoded, or multipart/form-data as
// soon as a file or data part is added.

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "http/HTTPRequest.h"

namespace http {

enum PostFormat : int {
    MultipartFormDataPostFormat = 0,
    URLEncodedPostFormat = 1,
};

class FormDataRequest : public HTTPRequest {
  public:
    // Holds text as UTF-8; it is converted to stringEncoding_ when the body is built.
    struct ValueRecord {
        std::string key;
        std::string value;
    };
    struct FileRecord {
        std::string key;
        std::string fileName;
        std::string contentType;
        std::variant<std::string, ns::Data> data;  // a path read when the body is built, or bytes
    };

    static std::shared_ptr<FormDataRequest> requestWithURL(const std::string& url);
    explicit FormDataRequest(const std::string& url);

    // The value is sent as its text (numbers in decimal).
    void addPostValue(const ns::Value& value, const std::string& key);
    void setPostValue(const ns::Value& value, const std::string& key);
    void addFile(const std::string& path, const std::string& key);
    void addFile(const std::string& path, const std::string& fileName,
                 const std::string& contentType, const std::string& key);
    void setFile(const std::string& path, const std::string& key);
    void setFile(const std::string& path, const std::string& fileName,
                 const std::string& contentType, const std::string& key);
    void addData(const ns::Data& data, const std::string& key);
    void addData(const ns::Data& data, const std::string& fileName, const std::string& contentType,
                 const std::string& key);
    void setData(const ns::Data& data, const std::string& key);
    void setData(const ns::Data& data, const std::string& fileName, const std::string& contentType,
                 const std::string& key);

    void buildPostBody() override;
    // Hands over to the multipart builder, and changes postFormat_, if fileData_ is not empty.
    void buildURLEncodedPostBody();
    void buildMultipartFormDataPostBody();
    void appendPostString(const std::string& text);
    // Returns one text percent-encoded in the current string encoding, without touching the body.
    std::string encodeURL(const std::string& text) const;

    const std::vector<ValueRecord>& postData() const { return postData_; }
    void setPostData(std::vector<ValueRecord> v) { postData_ = std::move(v); }
    const std::vector<FileRecord>& fileData() const { return fileData_; }
    void setFileData(std::vector<FileRecord> v) { fileData_ = std::move(v); }
    int postFormat() const { return postFormat_; }
    void setPostFormat(int f) { postFormat_ = f; }
    std::uint64_t stringEncoding() const { return stringEncoding_; }
    void setStringEncoding(std::uint64_t e) { stringEncoding_ = e; }
    std::shared_ptr<HTTPRequest> copy() override;

  protected:
    // Gives copy() a new request of the same class with just the URL set; copy() then fills in the
    // rest.
    std::shared_ptr<HTTPRequest> makeEmptyCopy() override;

  private:
    std::string encodeText(const std::string& utf8) const;
    std::vector<ValueRecord> postData_;
    std::vector<FileRecord> fileData_;
    // Set by the add methods; while both flags are false, buildPostBody leaves the body to the
    // base class.
    bool havePostData_ = false;
    bool haveFileData_ = false;
    // Any value other than URLEncodedPostFormat makes buildPostBody choose multipart.
    int postFormat_ = URLEncodedPostFormat;
    std::uint64_t stringEncoding_ = UTF8StringEncoding;
};

}  // namespace http

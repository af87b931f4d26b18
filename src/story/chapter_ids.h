#pragma once

namespace pelmora {

/// Chapters have consecutive level ids.
constexpr int kFirstChapterId = 5001;

/// A chapter's place in the story, from 0.
constexpr int ChapterPlace(int levelId) { return levelId - kFirstChapterId; }

}  // namespace pelmora

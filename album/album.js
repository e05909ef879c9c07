// The album pages' start-up script: opens a thumbnail's picture in the viewer (PhotoSwipe)
// over the page. Each picture has its own address, "#N" (N from 1 across all the album's
// pages): a link to it opens it, moving to the page that holds it; Back closes the viewer.
// A classic script, as pages opened from the disk (file://) cannot load modules. With
// scripts off every thumbnail still links to its picture.
(function () {
  'use strict';
  var album = document.querySelector('main.album');
  if (!album) return;

  // The pictures past the first screen come as <noscript> text, as a browser that parses
  // thousands of <img> spends most of the page's load on them. Each is made here: those in
  // the window's sight at once, those that come into sight on a scroll, and the rest once the
  // page has loaded, from the sight down and then from the top, in time the browser has to
  // spare. Every cell keeps its box meanwhile; with scripts off the browser makes them.
  var later = Array.prototype.map.call(album.querySelectorAll('a.cell > noscript'),
                                       function (text) { return text.parentNode; });
  function pictureOf(cell) {
    var text = cell.querySelector('noscript');
    if (text) {
      cell.insertAdjacentHTML('beforeend', text.textContent);
      cell.removeChild(text);
    }
    return cell.querySelector('img');
  }
  // The index in `later` of the first cell whose edge ('top' or 'bottom') is below `y`, in
  // the window's pixels: the rows go down the page in the cells' order.
  function firstBelow(edge, y) {
    var low = 0;
    var high = later.length;
    while (low < high) {
      var middle = (low + high) >>> 1;
      if (later[middle].getBoundingClientRect()[edge] > y) high = middle; else low = middle + 1;
    }
    return low;
  }
  // Makes the pictures within `margin` window heights of the sight, `eager` ones loading at
  // once; gives where they end.
  function makePicturesInSight(margin, eager) {
    var height = window.innerHeight;
    var end = firstBelow('top', height * (1 + margin));
    for (var i = firstBelow('bottom', -height * margin); i < end; ++i) {
      var picture = pictureOf(later[i]);
      if (eager) picture.loading = 'eager';
    }
    return end;
  }
  // Those in sight as the page opens load with it, as the first screen's do: a lazy picture
  // would wait for the browser to find it in sight, after the page's load.
  var fillFrom = makePicturesInSight(0, true);
  var filled = 0;
  var kLeastAtOnce = 20;  // made even when the browser has no time to spare
  function fillNext() {
    pictureOf(later[(fillFrom + filled++) % later.length]);
  }
  function fillSome(deadline) {
    for (var made = 0; filled < later.length &&
         (made < kLeastAtOnce || deadline.timeRemaining() > 1); ++made)
      fillNext();
    if (filled < later.length) whenIdle(fillSome);
  }
  function whenIdle(callback) {
    if (window.requestIdleCallback) {
      window.requestIdleCallback(callback);
      return;
    }
    setTimeout(function () {
      var end = Date.now() + 10;
      callback({ timeRemaining: function () { return end - Date.now(); } });
    }, 1);
  }
  if (later.length) {
    if (document.readyState === 'complete') whenIdle(fillSome);
    else window.addEventListener('load', function () { whenIdle(fillSome); });
    var sightScheduled = false;
    var onSightChange = function () {
      if (sightScheduled || filled >= later.length) return;
      sightScheduled = true;
      requestAnimationFrame(function () {
        sightScheduled = false;
        makePicturesInSight(1, false);
      });
    };
    window.addEventListener('scroll', onSightChange, { passive: true });
    window.addEventListener('resize', onSightChange);
    window.addEventListener('beforeprint', function () {
      while (filled < later.length) fillNext();
    });
  }

  if (!window.PhotoSwipeLightbox || !window.PhotoSwipe) return;
  var data = album.dataset;
  var first = Number(data.first);
  var total = Number(data.total);
  var perPage = Number(data.perPage);
  var cells = album.querySelectorAll('a.cell');
  var last = first + cells.length - 1;

  function pageName(number) {
    var page = Math.floor((number - 1) / perPage);
    return page === 0 ? 'index.html' : 'index-' + (page + 1) + '.html';
  }
  function numberInAddress() {
    var match = /^#(\d+)$/.exec(location.hash);
    return match ? Number(match[1]) : 0;
  }
  function addressOf(number) {
    return location.pathname + location.search + (number ? '#' + number : '');
  }

  var lightbox = new PhotoSwipeLightbox({
    gallery: album,
    children: 'a.cell',
    pswpModule: PhotoSwipe,
    preload: [1, 1],
    loop: false,
    counter: false,
    // Opened and closed at once: the zoom from the thumbnail waits for the end of a CSS
    // transition, which a browser that draws nothing at that moment (a background tab, a
    // headless one) may never report, leaving the viewer deaf to the keys.
    showHideAnimationType: 'none',
    // Focus goes back to the thumbnail of the picture shown last (below), not to what had it
    // before the viewer opened: another thumbnail, or nothing when an address opened it.
    returnFocus: false,
    closeTitle: data.textClose,
    zoomTitle: data.textZoom,
    arrowPrevTitle: data.textPrevious,
    arrowNextTitle: data.textNext,
    errorMsg: data.textError
  });

  // The viewer takes a picture's placeholder and text from its thumbnail, which may not be
  // made yet.
  lightbox.addFilter('domItemData', function (itemData, element) {
    if (!itemData.msrc) {
      var picture = pictureOf(element);
      itemData.msrc = picture.currentSrc || picture.src;
      itemData.alt = picture.getAttribute('alt') || '';
    }
    return itemData;
  });

  // A date taken as the page writes it ("2026-07-14T18:03:05", the clock where the photo was
  // taken) in the page's language; as written, with a blank for the T, where the browser
  // cannot format it.
  function takenText(taken) {
    var parts = /^(\d{4})-(\d\d)-(\d\d)T(\d\d):(\d\d)/.exec(taken || '');
    if (!parts) return '';
    var date = new Date(Number(parts[1]), Number(parts[2]) - 1, Number(parts[3]),
                        Number(parts[4]), Number(parts[5]));
    date.setFullYear(Number(parts[1]));  // years 0 to 99 are not taken as 1900 to 1999
    try {
      return date.toLocaleString(document.documentElement.lang || undefined,
                                 { dateStyle: 'long', timeStyle: 'short' });
    } catch (error) {
      return parts[0].replace('T', ' ');
    }
  }

  // The viewer's own line: "N / total", the caption (the thumbnail's title) and the date
  // taken, each as text, never as markup; and the original as a download.
  lightbox.on('uiRegister', function () {
    var pswp = lightbox.pswp;
    pswp.ui.registerElement({
      name: 'album-caption',
      order: 9,
      isButton: false,
      appendTo: 'root',
      onInit: function (element) {
        var counter = element.appendChild(document.createElement('span'));
        var caption = element.appendChild(document.createElement('span'));
        var taken = element.appendChild(document.createElement('time'));
        counter.className = 'pswp__album-counter';
        caption.className = 'pswp__album-text';
        taken.className = 'pswp__album-taken';
        pswp.on('change', function () {
          var cell = pswp.currSlide.data.element;
          counter.textContent = (first + pswp.currIndex) + ' / ' + total;
          caption.textContent = pictureOf(cell).title;
          taken.dateTime = cell.dataset.taken || '';
          taken.textContent = takenText(cell.dataset.taken);
        });
      }
    });
    pswp.ui.registerElement({
      name: 'album-download',
      order: 8,
      isButton: true,
      tagName: 'a',
      title: data.textDownload,
      html: {
        isCustomSVG: true,
        inner: '<path d="M20.5 14.3 17.1 18V10h-2.2v7.9l-3.4-3.6L10 16l6 6.1 6-6.1ZM23 23H9v2h14Z" ' +
               'id="pswp__icn-album-download"/>',
        outlineID: 'pswp__icn-album-download'
      },
      onInit: function (element) {
        element.setAttribute('download', '');
        pswp.on('change', function () {
          element.href = pswp.currSlide.data.element.dataset.original;
        });
      }
    });
  });

  // The address follows the picture shown; the viewer opened by a click is one step of the
  // history, so that Back closes it.
  var pushedState = false;
  var closingFromHistory = false;
  lightbox.on('change', function () {
    var number = first + lightbox.pswp.currIndex;
    if (numberInAddress() === number) return;
    if (!pushedState && !numberInAddress()) {
      history.pushState({ albumViewer: true }, '', addressOf(number));
      pushedState = true;
    } else {
      history.replaceState(history.state, '', addressOf(number));
    }
  });
  lightbox.on('close', function () {
    if (closingFromHistory) return;
    if (pushedState) {
      pushedState = false;
      history.back();
    } else {
      history.replaceState(null, '', addressOf(0));
    }
  });
  lightbox.on('destroy', function () {
    closingFromHistory = false;
    // Once the viewer has let go of the focus, which it holds while it is open.
    var cell = cells[lightbox.pswp.currIndex];
    Promise.resolve().then(function () {
      cell.focus();
    });
  });

  // Right on the page's last picture, and Left on its first, go on across the pages; so do
  // a swipe and the arrow buttons there.
  function acrossPages(step) {
    var number = first + lightbox.pswp.currIndex;
    return step > 0 && number === last && last < total ? last + 1 :
           step < 0 && number === first && first > 1 ? first - 1 : 0;
  }
  function openElsewhere(number) {
    location.href = pageName(number) + '#' + number;
  }
  lightbox.on('keydown', function (event) {
    var key = event.originalEvent.key;
    var next = acrossPages(key === 'ArrowRight' ? 1 : key === 'ArrowLeft' ? -1 : 0);
    if (next) {
      event.preventDefault();
      openElsewhere(next);
    }
  });
  // A swipe is judged as PhotoSwipe judges one between pictures (a flick that way, or half
  // the screen dragged), with the drag held back at the page's end as it holds it there.
  var kFlick = 0.5;
  var kEndFriction = 0.35;
  lightbox.on('pointerUp', function () {
    var pswp = lightbox.pswp;
    var gestures = pswp.gestures;
    if (!gestures.isDragging || gestures.isMultitouch || !pswp.mainScroll.isShifted()) return;
    var shift = (pswp.mainScroll.x - pswp.mainScroll.getCurrSlideX()) / pswp.viewportSize.x;
    // The speed once PhotoSwipe has ended the drag, which works out the last of it.
    Promise.resolve().then(function () {
      var velocity = gestures.velocity.x;
      var step = shift < 0 && (velocity < -kFlick || shift < -0.5 * kEndFriction) ? 1 :
                 shift > 0 && (velocity > kFlick || shift > 0.5 * kEndFriction) ? -1 : 0;
      var next = acrossPages(step);
      if (next) openElsewhere(next);
    });
  });
  // PhotoSwipe turns its arrows off at the page's ends (its own handler runs after those
  // registered before it opens, so these are added once it is open).
  lightbox.on('afterInit', function () {
    var pswp = lightbox.pswp;
    [['next', 1], ['prev', -1]].forEach(function (arrow) {
      var button = pswp.element.querySelector('.pswp__button--arrow--' + arrow[0]);
      if (!button) return;
      var step = arrow[1];
      var enable = function () {
        if (acrossPages(step)) button.disabled = false;
      };
      enable();
      pswp.on('change', enable);
      button.addEventListener('click', function () {
        var next = acrossPages(step);
        if (next) openElsewhere(next);
      });
    });
  });

  function openFromAddress() {
    var number = numberInAddress();
    if (lightbox.pswp) {
      if (!number) {
        pushedState = false;
        closingFromHistory = true;
        lightbox.pswp.close();
      } else if (number >= first && number <= last) {
        lightbox.pswp.goTo(number - first);
      }
      return;
    }
    if (!number || number > total) return;
    if (number < first || number > last) {
      location.replace(pageName(number) + '#' + number);
      return;
    }
    lightbox.loadAndOpen(number - first);
  }

  lightbox.init();
  window.addEventListener('popstate', openFromAddress);
  window.addEventListener('hashchange', openFromAddress);
  openFromAddress();
})();

// The page's start: the Module object brickstorm.js fills in, and the service worker.
// Kept out of index.html so that the page's policy can forbid inline scripts altogether.
var Module = {
  print: function(text) { console.log(text); },
  printErr: function(text) { console.warn(text); },
  onBrickstormReady: function() {
    var status = document.getElementById('status');
    if (status) status.remove();
  },
  onAbort: function(what) {
    document.getElementById('status').textContent = 'Brickstorm stopped: ' + what;
  }
};
document.getElementById('canvas').addEventListener('contextmenu', function(e) { e.preventDefault(); });
if ('serviceWorker' in navigator && location.protocol !== 'file:') {
  navigator.serviceWorker.register('sw.js').catch(function(e) { console.warn('offline play unavailable: ' + e); });
}

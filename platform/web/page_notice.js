// The page's one line of news under the picture, with the choices it
// offers (a button each). A new notice replaces the one before.
const pageNotice = (() => {
  const box = document.getElementById('notice');
  const text = document.getElementById('notice-text');
  const actions = document.getElementById('notice-actions');
  let answer = null;

  // Shows the text; resolves to the choice the user takes (null when the
  // notice is replaced first, at once when there is nothing to choose).
  function say(message, choices = []) {
    if (answer) answer(null);
    answer = null;
    text.textContent = message;
    actions.replaceChildren();
    box.hidden = !message;
    if (choices.length === 0) return Promise.resolve(null);
    return new Promise((resolve) => {
      answer = resolve;
      for (const choice of choices) {
        const button = document.createElement('button');
        button.type = 'button';
        button.textContent = choice;
        button.addEventListener('click', () => {
          answer = null;
          actions.replaceChildren();
          resolve(choice);
        });
        actions.append(button);
      }
    });
  }

  return { say };
})();
